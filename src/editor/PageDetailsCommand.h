#pragma once

// The title prompt (the page strip's タイトル): the page's title, its description and its icon,
// each filled in with what the page has now. OK takes what the prompt holds as one undo step;
// an icon is made from the picture chosen (model/PageIcon.h), and a picture that cannot serve
// is refused with a message while the rest is taken. Cancel empties the title, as the one-line
// prompt always did (its cancel answered empty text), and leaves description and icon alone.

namespace tolva {

class EditorHost;

void promptPageTitle(EditorHost &host);

} // namespace tolva
