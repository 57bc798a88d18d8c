#pragma once

#include <QString>
#include <QTest>

// Types `text` over everything in a line edit or a spin box, as a user does
// who selects the box's text and types anew; nothing is committed yet.
template <typename Box>
void Retype(Box* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}
