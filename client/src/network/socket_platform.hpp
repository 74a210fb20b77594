// socket_platform: the parts of the connection's socket handling that differ between
// Linux and macOS: creating a stream socket that is close-on-exec and never raises
// SIGPIPE, and the flags every send() passes. Everything else of the connection is plain
// POSIX.
#pragma once

namespace quillfen::net {

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// A new TCP stream socket of the family (AF_INET / AF_INET6), close-on-exec, whose writes
// to a closed connection fail with EPIPE instead of raising SIGPIPE; -1 with errno set.
int open_stream_socket(int family);

// The flags for send(): MSG_NOSIGNAL where the system has it, 0 otherwise.
int send_flags();

}  // namespace quillfen::net
