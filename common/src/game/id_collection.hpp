// id_collection: card ids without their cards (an opponent's hand and deck).
//
// On the wire the list of ids; text form IdCollection([Id("a"), Id("b")]).
#pragma once

#include <vector>  // the list

#include "model/id.hpp"
#include "wire/fields.hpp"

namespace quillfen {

//----------------------------------------------------------------------------------
// Types and Structures
//----------------------------------------------------------------------------------

struct IdCollection {
    std::vector<Id> ids;

    bool operator==(const IdCollection&) const = default;

    QUILLFEN_TUPLE_FIELDS(IdCollection, ids)
};

}  // namespace quillfen
