#pragma once

#include <QUrl>
#include <string>

#include "quorelle/ports/Workspace.h"

namespace quorelle {

// A new e-mail in the user's mail program, as a "mailto" address with the subject and body as
// its query: the form every desktop knows how to hand to its mail program.
QUrl mailtoUrl(const std::string& recipient, const std::string& subject, const std::string& body);

// Opens it with the desktop's handler; false when there is none to hand it to.
bool openEmail(Workspace& workspace, const std::string& recipient, const std::string& subject,
               const std::string& body);

}  // namespace quorelle
