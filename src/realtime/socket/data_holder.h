#pragma once

#include "realtime/base/bytes.h"

/// Cuts the server's stream into message bodies. A frame is
///
///     body length (2, big-endian) | not read (2) | body
class DataHolder {
public:
    void PushData(Quarn::Rpc::ByteView data, int length);
    /// Whether the first frame is whole; its body is then `mRecvData`. Frames without a body are dropped.
    bool IsFinished();
    /// Drops the frame that `IsFinished` has found.
    void RemoveFromHead();
    void Reset() { mTail = -1; }

    int Count() const { return mTail + 1; }
    int Capacity() const { return static_cast<int>(mRecvDataCache.size()); }

    Quarn::Rpc::Bytes mRecvData;

private:
    Quarn::Rpc::Bytes mRecvDataCache;
    int mTail = -1;
    int packLen = 0;
};
