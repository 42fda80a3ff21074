/*
 * Collects stream data in one buffer and cuts frames off its front. After PushData, the caller
 * repeats IsFinished, use of mRecvData and RemoveFromHead until IsFinished returns false.
 */
#include "realtime/socket/data_holder.h"

using Quarn::Rpc::ByteView;
using Quarn::Rpc::Slice;

namespace {

constexpr int kHeaderLength = 4;

}  // namespace

void DataHolder::PushData(ByteView data, int length) {
    const ByteView arrived = Slice(data, 0, length);
    if (Count() + length > Capacity()) mRecvDataCache.resize(Count() + length);
    std::ranges::copy(arrived, mRecvDataCache.begin() + Count());
    mTail += length;
}

bool DataHolder::IsFinished() {
    while (Count() >= kHeaderLength) {
        packLen = Quarn::Rpc::FromBigEndian<std::uint16_t>(mRecvDataCache);
        // A body of 5 makes a frame of 9 bytes, so with 8 buffered the holder waits for more.
        if (Count() < kHeaderLength + packLen) return false;
        if (packLen > 0) {
            const ByteView body = Slice(ByteView{mRecvDataCache}, kHeaderLength, packLen);
            // Copied out, so the body outlasts RemoveFromHead.
            mRecvData.assign(body.begin(), body.end());
            return true;
        }
        RemoveFromHead();
    }
    return false;
}

void DataHolder::RemoveFromHead() {
    const int frameLength = kHeaderLength + packLen;
    // The ranges may overlap; copying forwards works because the target starts before the source.
    std::ranges::copy(Slice(ByteView{mRecvDataCache}, frameLength, Count() - frameLength), mRecvDataCache.begin());
    mTail -= frameLength;
}
