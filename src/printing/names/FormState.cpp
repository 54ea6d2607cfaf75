/*
 * Keeps every control's state in hashes keyed by component name, and throws std::logic_error on an
 * unknown name instead of adding an entry. Radio buttons live in `buttons_` like check boxes;
 * `groups_` lists each group's names in value order, so a value is a position in that list. Check
 * boxes and radio buttons go through setChecked, which keeps one radio checked per group and
 * decides whether the click handler runs. Combos run their change handler only through `choose`.
 * Enabling by name falls back to `otherEnabled_` for widgets that have no entry.
 */
#include "printing/names/FormState.h"

#include <QtGlobal>

#include <stdexcept>

namespace qel::printing {

namespace {

[[noreturn]] void unknown(const char* kind, const QString& name)
{
    // A misspelt component name is a programming error; say which.
    throw std::logic_error(std::string("no ") + kind + " named " + name.toStdString());
}

// The entry `name` of `hash`, const or not as the hash is.
template <typename Hash>
auto& found(Hash& hash, const char* kind, const QString& name)
{
    // A missing name throws here, so const and mutable accessors never create an entry.
    const auto it = hash.find(name);
    if (it == hash.end())
        unknown(kind, name);
    return *it;
}

} // namespace

void FormState::addCheckBox(const QString& name, const QString& caption, bool checked)
{
    Button b;
    b.caption = caption;
    b.checked = checked;
    // QHash::insert replaces an earlier button of the same name.
    buttons_.insert(name, b);
}

void FormState::addRadioGroup(const QString& group, const QStringList& names, const QStringList& captions)
{
    for (int i = 0; i < names.size(); ++i) {
        Button b;
        // Missing captions give empty ones rather than failing.
        b.caption = captions.value(i);
        b.group = group;
        buttons_.insert(names[i], b);
    }
    // The list's order defines the group's values, used by groupValue and setGroupValue.
    groups_.insert(group, names);
}

const FormState::Button& FormState::button(const QString& name) const
{
    return found(buttons_, "button", name);
}

FormState::Button& FormState::mutableButton(const QString& name)
{
    return found(buttons_, "button", name);
}

bool FormState::enabled(const QString& name) const
{
    return button(name).enabled;
}

void FormState::setChecked(const QString& name, bool checked)
{
    Button& b = mutableButton(name);
    // No change, so no handler runs.
    if (b.checked == checked)
        return;
    b.checked = checked;
    // Siblings are unchecked directly, so their handlers do not run.
    if (checked && !b.group.isEmpty())
        for (const QString& sibling : groups_.value(b.group))
            if (sibling != name)
                mutableButton(sibling).checked = false;
    // Group [A, B] with A checked: setChecked("B", true) unchecks A and runs only B's handler.
    // setChecked("B", false) runs nothing.
    const bool runs = b.group.isEmpty() || checked;
    if (runs)
        if (const Handler handler = clickHandlers_.value(name))
            handler();
}

void FormState::click(const QString& name)
{
    const Button& b = button(name);
    if (!b.enabled)
        return;
    // Clicking an already checked radio button reaches the unchanged check in setChecked, so its
    // handler does not run again.
    setChecked(name, b.group.isEmpty() ? !b.checked : true);
}

void FormState::setEnabled(const QString& name, bool enabled)
{
    mutableButton(name).enabled = enabled;
}

void FormState::setVisible(const QString& name, bool visible)
{
    // A name that is neither a button nor a combo throws from mutableCombo.
    if (buttons_.contains(name))
        mutableButton(name).visible = visible;
    else
        mutableCombo(name).visible = visible;
}

bool FormState::visible(const QString& name) const
{
    return buttons_.contains(name) ? button(name).visible : combo(name).visible;
}

const QStringList& FormState::groupButtons(const QString& group) const
{
    return found(groups_, "radio group", group);
}

std::optional<int> FormState::groupValue(const QString& group) const
{
    const QStringList& names = groupButtons(group);
    for (int i = 0; i < names.size(); ++i)
        if (button(names[i]).checked)
            return i;
    return std::nullopt;
}

void FormState::setGroupValue(const QString& group, int value)
{
    const QStringList& names = groupButtons(group);
    // Out-of-range values are ignored rather than clearing the group.
    if (value >= 0 && value < names.size())
        setChecked(names[value], true);
}

void FormState::clearGroup(const QString& group)
{
    // Bypasses setChecked, so no handlers run and the group may show nothing checked.
    for (const QString& name : groupButtons(group))
        mutableButton(name).checked = false;
}

void FormState::addCombo(const QString& name, const QStringList& items, int index)
{
    Combo c;
    c.items = items;
    // Any index outside the items becomes -1, meaning nothing selected.
    c.index = index >= 0 && index < items.size() ? index : -1;
    combos_.insert(name, c);
}

const FormState::Combo& FormState::combo(const QString& name) const
{
    return found(combos_, "combo", name);
}

FormState::Combo& FormState::mutableCombo(const QString& name)
{
    return found(combos_, "combo", name);
}

QString FormState::comboText(const QString& name) const
{
    const Combo& c = combo(name);
    return c.index >= 0 && c.index < c.items.size() ? c.items[c.index] : QString();
}

void FormState::setItemIndex(const QString& name, int index)
{
    Combo& c = mutableCombo(name);
    c.index = index >= 0 && index < c.items.size() ? index : -1;
}

void FormState::choose(const QString& name, int index)
{
    setItemIndex(name, index);
    // The handler runs even when the index did not change, or was clamped to -1.
    if (const Handler handler = changeHandlers_.value(name))
        handler();
}

void FormState::setItems(const QString& name, const QStringList& items)
{
    Combo& c = mutableCombo(name);
    c.items = items;
    // The old selection is kept and clamped to the new list: index 5 over 3 items becomes 2, and
    // -1 stays -1.
    c.index = items.isEmpty() ? -1 : qMin(c.index, int(items.size()) - 1);
}

void FormState::addEdit(const QString& name, const QString& text)
{
    edits_.insert(name, Edit{text, true});
}

const FormState::Edit& FormState::edit(const QString& name) const
{
    return found(edits_, "edit", name);
}

FormState::Edit& FormState::mutableEdit(const QString& name)
{
    return found(edits_, "edit", name);
}

void FormState::setText(const QString& name, const QString& text)
{
    mutableEdit(name).text = text;
}

void FormState::setControlEnabled(const QString& name, bool enabled)
{
    // Names of no known control are stored apart rather than throwing.
    if (buttons_.contains(name))
        mutableButton(name).enabled = enabled;
    else if (combos_.contains(name))
        mutableCombo(name).enabled = enabled;
    else if (edits_.contains(name))
        mutableEdit(name).enabled = enabled;
    else
        otherEnabled_.insert(name, enabled);
}

bool FormState::controlEnabled(const QString& name) const
{
    if (buttons_.contains(name))
        return button(name).enabled;
    if (combos_.contains(name))
        return combo(name).enabled;
    if (edits_.contains(name))
        return edit(name).enabled;
    // Controls never set count as enabled.
    return otherEnabled_.value(name, true);
}

} // namespace qel::printing
