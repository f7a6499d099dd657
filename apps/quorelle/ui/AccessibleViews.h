#pragma once

namespace quorelle {

// Tells Qt's accessibility how screen readers see the views Quorelle draws itself: the items of
// the trackpad drawings and of the corner table, the picker's kinds and list rows, the fields
// with their values, the sliders with theirs ("450 ms"), the badges, the notice lines and the
// groups that give a button its context. Call it once, after the application object exists.
void installAccessibleViews();

}  // namespace quorelle
