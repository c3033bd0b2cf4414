#pragma once

// Under a Japanese (or Chinese, Korean, Thai) locale GTK turns to the X input method by default.
// Without an input method server it draws an empty black box over the focused control, the
// run button at start-up. Where the user has set up no input method, the toolkit's own simple
// one is taken instead: there was none to lose.
namespace ui {

void UseSimpleInputMethodWithoutAServer();

}  // namespace ui
