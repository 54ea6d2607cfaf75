#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

namespace qel::printing {

// The states of a window's controls, kept apart from the widgets so that the window's rules can
// be run and tested without a display. Controls are known by their component names.
//
// Handlers run as the office's users know them from the older program: a check box runs its click
// handler whenever its tick changes, whether the user or the program changed it; a radio button
// runs its handler when it becomes checked; a combo runs its change handler only when the user
// chooses an item, never when the program selects one. A radio group may show no button checked.
class FormState {
public:
    using Handler = std::function<void()>;

    struct Button {
        bool checked = false;
        bool enabled = true;
        bool visible = true;
        QString caption;
        QString group;  // radio group; empty for a check box
    };
    struct Combo {
        int index = -1;
        QStringList items;
        bool enabled = true;
        bool visible = true;
    };
    struct Edit {
        QString text;
        bool enabled = true;
    };

    // --- buttons ---
    void addCheckBox(const QString& name, const QString& caption, bool checked = false);
    // The buttons of a radio group, in the order of their values.
    void addRadioGroup(const QString& group, const QStringList& names, const QStringList& captions);
    void onClick(const QString& name, Handler handler) { clickHandlers_.insert(name, std::move(handler)); }

    bool hasButton(const QString& name) const { return buttons_.contains(name); }
    const Button& button(const QString& name) const;
    bool checked(const QString& name) const { return button(name).checked; }
    bool enabled(const QString& name) const;
    // Sets the tick by program; a change runs the click handler as described above. Checking a
    // radio button unchecks the others of its group (without their handlers).
    void setChecked(const QString& name, bool checked);
    // What the user's click does: a check box changes its tick, a radio button becomes checked.
    // Disabled buttons ignore it.
    void click(const QString& name);
    void setEnabled(const QString& name, bool enabled);
    void setVisible(const QString& name, bool visible);
    bool visible(const QString& name) const;
    void setButtonCaption(const QString& name, const QString& caption) { mutableButton(name).caption = caption; }

    const QStringList& groupButtons(const QString& group) const;
    // The value (position in the group) of the checked button; nothing when none is checked.
    std::optional<int> groupValue(const QString& group) const;
    // Checks the button of `value`; a value out of range changes nothing.
    void setGroupValue(const QString& group, int value);
    // Unchecks every button of the group.
    void clearGroup(const QString& group);

    // --- combos ---
    void addCombo(const QString& name, const QStringList& items = {}, int index = -1);
    void onChange(const QString& name, Handler handler) { changeHandlers_.insert(name, std::move(handler)); }
    const Combo& combo(const QString& name) const;
    int itemIndex(const QString& name) const { return combo(name).index; }
    // The text shown: the selected item, or empty.
    QString comboText(const QString& name) const;
    // Selects by program: no change handler runs. An index outside the items selects nothing.
    void setItemIndex(const QString& name, int index);
    // The user's choice: selects and runs the change handler.
    void choose(const QString& name, int index);
    void setItems(const QString& name, const QStringList& items);

    // --- edits ---
    void addEdit(const QString& name, const QString& text = QString());
    const Edit& edit(const QString& name) const;
    QString editText(const QString& name) const { return edit(name).text; }
    void setText(const QString& name, const QString& text);

    // Enables any kind of control by name (buttons, combos, edits, plain widgets).
    void setControlEnabled(const QString& name, bool enabled);
    bool controlEnabled(const QString& name) const;

    // What the window should do next with the keyboard: the control to focus and the combo whose
    // list to drop down. The window takes them after each action.
    void requestFocus(const QString& name) { focusRequest_ = name; }
    void requestDropDown(const QString& name) { dropDownRequest_ = name; }
    QString takeFocusRequest() { return std::exchange(focusRequest_, QString()); }
    QString takeDropDownRequest() { return std::exchange(dropDownRequest_, QString()); }
    QString lastFocusRequest() const { return focusRequest_; }

    QStringList buttonNames() const { return buttons_.keys(); }
    QStringList comboNames() const { return combos_.keys(); }
    QStringList editNames() const { return edits_.keys(); }

private:
    Button& mutableButton(const QString& name);
    Combo& mutableCombo(const QString& name);
    Edit& mutableEdit(const QString& name);

    QHash<QString, Button> buttons_;
    QHash<QString, QStringList> groups_;
    QHash<QString, Combo> combos_;
    QHash<QString, Edit> edits_;
    QHash<QString, bool> otherEnabled_;
    QHash<QString, Handler> clickHandlers_;
    QHash<QString, Handler> changeHandlers_;
    QString focusRequest_;
    QString dropDownRequest_;
};

} // namespace qel::printing
