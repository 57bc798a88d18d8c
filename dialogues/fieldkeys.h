#pragma once

class QWidget;

// Keeps Enter and Escape in a field that takes a value (a spin box or a
// one-line field) inside a dialogue: Enter commits what was typed and goes
// no further, so the dialogue's default button is not pressed from inside
// the field; Escape in a field being edited puts back the value it held and
// goes no further, and only an Escape in a field not being edited reaches
// the dialogue and closes it. A spin box then takes a typed value only when
// it is committed (Enter, Tab, or its arrows), not at every keystroke.
void KeepKeysIn(QWidget* field);
