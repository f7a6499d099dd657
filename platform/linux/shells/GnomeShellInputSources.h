#pragma once

#include "GnomeShellExtension.h"
#include "quorelle/ports/InputSources.h"

namespace quorelle {

// The input sources of a GNOME session, through our Shell extension and the Shell's input
// source manager, the only way that switches them (writing the GSettings keys does not). An
// identifier is the source's type and id, such as "xkb:us" or "ibus:anthy". Without the
// extension there are none.
class GnomeShellInputSources final : public InputSources {
  public:
    explicit GnomeShellInputSources(const GnomeShellExtension& extension) : extension_(extension) {}

    std::vector<std::string> selectableSourceIdentifiers() override;
    std::optional<std::string> currentSourceIdentifier() override;
    void select(const std::string& identifier) override;

  private:
    const GnomeShellExtension& extension_;
};

}  // namespace quorelle
