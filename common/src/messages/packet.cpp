/*
 * Supplies the Packet codec and text form that including files link against.
 */
#include "messages/packet.hpp"

#include "wire/text_form.hpp"

QUILLFEN_WIRE_DEFINE(quillfen::Packet)
QUILLFEN_TEXT_DEFINE(quillfen::Packet)
