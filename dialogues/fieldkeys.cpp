#include "dialogues/fieldkeys.h"

#include <QAbstractSpinBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// A field's Enter and Escape, seen before the field and its dialogue see them.
class FieldKeys : public QObject {
public:
    explicit FieldKeys(QWidget* field) : QObject(field), field_(field) {
        if (auto* line = qobject_cast<QLineEdit*>(field)) {
            committed_ = line->text();
            connect(line, &QLineEdit::editingFinished, this, [this, line] {
                committed_ = line->text();
            });
        }
    }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Commit();
            return true;
        }
        return key == Qt::Key_Escape && Restore();
    }

private:
    // The line being edited: the field itself, or a spin box's own.
    QLineEdit* Line() const {
        auto* line = qobject_cast<QLineEdit*>(field_);
        return line != nullptr ? line : field_->findChild<QLineEdit*>();
    }

    void Commit() {
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(field_)) {
            spin->interpretText();
            spin->selectAll();
        } else if (auto* line = qobject_cast<QLineEdit*>(field_)) {
            committed_ = line->text();
            emit line->editingFinished();
        }
    }

    // Puts back the field's value; false where it was not being edited.
    bool Restore() {
        QLineEdit* line = Line();
        if (line == nullptr || !line->isModified()) {
            return false;
        }
        if (qobject_cast<QAbstractSpinBox*>(field_) != nullptr) {
            field_->setProperty("value", field_->property("value"));  // its value's own text
        } else {
            line->setText(committed_);
        }
        line->setModified(false);
        return true;
    }

    QWidget* field_;
    QString committed_;  // a one-line field's value as last committed
};

}  // namespace

void KeepKeysIn(QWidget* field) {
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) {
        spin->setKeyboardTracking(false);
    }
    field->installEventFilter(new FieldKeys(field));
}
