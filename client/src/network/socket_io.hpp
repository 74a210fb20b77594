// socket_io: blocking POSIX socket operations of the connection: connecting with a time
// limit, writing a whole byte run, the send time-out, duplicating and closing.
//
// Descriptors are plain ints here; the connector and NetworkManager own them. Error texts
// are the system's ("Connection refused"), except "connection timed out" for a connect
// over its budget and "send timed out" for a write stuck past the send time-out.
#pragma once

#include <chrono>      // budgets
#include <cstdint>     // bytes
#include <span>        // byte runs
#include <stop_token>  // cancelling a connect
#include <string>      // error texts
#include <variant>     // connect results

#include "core/files/server_address.hpp"

namespace quillfen::net {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

// A connected blocking socket's descriptor, or why there is none.
using ConnectResult = std::variant<int, std::string>;

//----------------------------------------------------------------------------------
// Module Functions
//----------------------------------------------------------------------------------

// Opens a socket of the address's family and connects it within the budget (waits of at
// most 50 ms, interrupted ones repeated); blocking afterwards. A stop request ends the
// attempt with the error "Operation canceled".
ConnectResult connect_with_timeout(const SocketAddress& address, std::chrono::milliseconds budget,
                                   const std::stop_token& stop = {});

// Writes every byte, looping over partial writes and interruptions; 0 or the errno of the
// write that failed (EAGAIN/EWOULDBLOCK: the send time-out passed).
int send_all(int fd, std::span<const std::uint8_t> bytes);

// The text of a send_all failure.
std::string send_error_text(int error);

// Makes a blocked write give up after the time-out (SO_SNDTIMEO); false when refused.
bool set_send_timeout(int fd, std::chrono::milliseconds timeout);

// A close-on-exec duplicate of the descriptor, or -1 with errno set.
int duplicate_socket(int fd);

// Ends the connection for every duplicate of the socket (blocked receives return).
void shut_down_socket(int fd);

// Closes the descriptor (ignored for -1).
void close_socket(int fd);

// The text of errno.
std::string errno_text(int error);

}  // namespace quillfen::net
