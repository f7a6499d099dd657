// The interface tables wayland-scanner generates for the protocols the clients here speak. The
// generated code is C: the headers declare the tables extern "C" first, so that their
// definitions below get that linkage rather than the internal one of a C++ constant.
#include "wlr-data-control-unstable-v1-client-protocol.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client-protocol.h"
#include "xdg-activation-v1-client-protocol.h"

extern "C" {
#include "wlr-data-control-unstable-v1-protocol.c"
#include "wlr-foreign-toplevel-management-unstable-v1-protocol.c"
#include "xdg-activation-v1-protocol.c"
}
