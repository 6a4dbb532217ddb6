// A box's edit as one replacement, worked out from what a window can see of
// it, and moved onto a name the box had not caught up with.
#pragma once

#include <string_view>

#include "editor/name_events.h"

namespace velmor {

// The edit that turned `before` into `after`. `from` is where the box's
// selection (or caret) began before the edit, `caret` where its caret is
// after it: the replaced stretch starts no later than `from` and what went in
// ends no earlier than `caret`, which tells "select all, type a" from
// "delete all but the first a". A negative `from` or `caret` bounds nothing.
NameEdit EditBetween(std::u16string_view before, std::u16string_view after, int from, int caret, NameEditKind how);

// `edit`, made in a box that showed `shown`, as the same edit of `name`, the
// editor's text, which the box had not caught up with (a page whose user
// types faster than the editor answers). Outside the one stretch where the
// two texts differ the edit moves by their difference in length; an edit that
// reaches into that stretch takes in all of it on the name's side, and an
// insertion inside it goes in at its end.
NameEdit RebaseEdit(const NameEdit& edit, std::u16string_view shown, std::u16string_view name);

}  // namespace velmor
