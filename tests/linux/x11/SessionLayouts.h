#pragma once

#include <QString>

namespace quorelle::test {

// Sets the layouts of the X display's core keyboard (and of the keyboards attached to it) as
// users and desktop setups do, with setxkbmap; whether it succeeded.
bool setLayouts(const QString& display, const QString& layouts, const QString& variants = {});

}  // namespace quorelle::test
