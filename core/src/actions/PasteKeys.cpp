/*
 * Chooses the paste shortcut for the kind of front application, and tells the paster whether that
 * shortcut reads the primary selection, which must then hold the snippet too.
 */
#include "quorelle/actions/PasteKeys.h"

#include "quorelle/ports/KeyEventPoster.h"

namespace quorelle {

PasteKeys pasteKeys(ApplicationKind kind) {
    switch (kind) {
        case ApplicationKind::ordinary:
            break;
        case ApplicationKind::terminal:
            return {kVKeyCode, kControlFlag | kShiftFlag, false};
        case ApplicationKind::xtermStyleTerminal:
            return {kInsertKeyCode, kShiftFlag, true};
    }
    return {kVKeyCode, kCommandFlag, false};
}

}  // namespace quorelle
