/*
 * Builds a group box's stacked radio buttons under a QButtonGroup that keys each button by its
 * given id, and checks a button by id.
 */
#include "printing/dialogs/RadioGroup.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qel::printing {

QButtonGroup* RadioGroup(QGroupBox* box, std::initializer_list<RadioChoice> choices)
{
    // This layout becomes the box's own layout, so the box must not have one already.
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (const RadioChoice& c : choices) {
        auto* radio = new QRadioButton(QString::fromLatin1(c.caption), box);
        radio->setObjectName(QString::fromLatin1(c.name));
        group->addButton(radio, c.id);
        layout->addWidget(radio);
    }
    return group;
}

void CheckRadio(QButtonGroup* group, int id)
{
    // An unknown id yields null, which is why nothing happens then.
    if (QAbstractButton* button = group->button(id))
        button->setChecked(true);
}

} // namespace qel::printing
