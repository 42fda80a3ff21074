/*
 * Builds an exact read on Read, which may return fewer bytes, by asking again for the rest.
 */
#include "realtime/transport/transport.h"

namespace Quarn::Rpc {

void TTransport::ReadAll(std::span<std::uint8_t> buffer, int offset, int length) {
    for (int done = 0; done < length;) {
        const int count = Read(buffer, offset + done, length - done);
        if (count <= 0) throw TTransportException::EndOfInput();
        done += count;
    }
}

}  // namespace Quarn::Rpc
