#pragma once
// How the animation editor's window first shows: maximised when the program that started it
// asks for that (the plug-in library does, as its starter always has), else at its own size.
// The ask is the environment variable QUOLM_SHOW_WINDOW=maximized; it is taken out of the
// environment so that nothing the editor starts inherits it.

class QWidget;

namespace quolm {

inline constexpr const char* ShowWindowVariable = "QUOLM_SHOW_WINDOW";

// Whether the starter asked for a maximised window; forgets the ask.
bool TakeMaximisedRequest();
// Shows `window` maximised or normally.
void ShowStartupWindow(QWidget& window, bool maximised);

} // namespace quolm
