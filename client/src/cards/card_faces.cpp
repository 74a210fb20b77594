/*
 * Hands out one store, built on the first call after the thread check.
 */
#include "cards/card_faces.hpp"

#include "toolkit/main_thread.hpp"  // the guard

namespace quillfen {

CardFaces& card_faces() {
    check_render_thread();
    static CardFaces faces;
    return faces;
}

}  // namespace quillfen
