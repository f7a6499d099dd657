// The interface tables wayland-scanner generates for the protocols the clients here speak. The
// generated code is C; inside extern "C" it gets the linkage the generated headers declare.
extern "C" {
#include "wlr-data-control-unstable-v1-protocol.c"
#include "wlr-foreign-toplevel-management-unstable-v1-protocol.c"
#include "xdg-activation-v1-protocol.c"
}
