#pragma once

#include <cstdlib>
#include <memory>

namespace quorelle {

// xcb hands out each reply as a malloc'd block the caller must free.
template <class Reply>
using XcbReply = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
XcbReply<Reply> ownReply(Reply* reply) {
    return XcbReply<Reply>(reply, &std::free);
}

}  // namespace quorelle
