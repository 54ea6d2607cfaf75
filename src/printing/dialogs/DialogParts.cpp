/*
 * Builds the parts that the print-names window's small dialogs share. AddOkCancel adds an
 * OK/Cancel row whose OK closes the dialog only when the given check passes. RadioGroup adds a
 * column of radio buttons with caller-chosen ids, and PastDateRange adds a pair of date boxes that
 * read two-digit years as past years. Every widget is created with the dialog, box or parent it is
 * given, so Qt deletes it along with that parent.
 */
#include "printing/dialogs/DialogParts.h"

#include "platform/text/ShortDate.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/NamedWidget.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qel::printing {

QPushButton* AddOkCancel(QDialog& dialog, QBoxLayout* row, std::function<bool()> ok, const QString& okCaption)
{
    QPushButton* okButton = qel::ui::namedButton(&dialog, QStringLiteral("OKButton"), okCaption);
    okButton->setDefault(true);
    // The connection's context is the dialog, so it ends when the dialog is destroyed. The lambda
    // owns `ok` after the move.
    QObject::connect(okButton, &QPushButton::clicked, &dialog, [&dialog, ok = std::move(ok)] {
        // A false result keeps the dialog open, so the check can refuse the input and let the user
        // correct it.
        if (ok())
            dialog.accept();
    });
    QPushButton* cancel = qel::ui::namedButton(&dialog, QStringLiteral("CancelButton"), QStringLiteral("Cancel"));
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    // The stretch goes in first, which pushes both buttons to the right end of the row.
    row->addStretch();
    row->addWidget(okButton);
    row->addWidget(cancel);
    return okButton;
}

QButtonGroup* RadioGroup(QGroupBox* box, std::initializer_list<RadioChoice> choices)
{
    // Constructing the layout on `box` installs it as the box's layout, so `box` must not have a
    // layout yet.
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
    // button() gives null for an id that no button has, hence the test.
    if (QAbstractButton* button = group->button(id))
        button->setChecked(true);
}

DateRangeBoxes PastDateRange(QWidget* parent, const QString& fromName, const QString& toName)
{
    const DateRangeBoxes boxes{qel::ui::named(new qel::ui::DateEdit(parent), fromName),
                               qel::ui::named(new qel::ui::DateEdit(parent), toName)};
    // Both boxes get the same century start, so the two ends of a range typed with two-digit years
    // fall in the same hundred years.
    for (qel::ui::DateEdit* box : {boxes.first, boxes.second})
        box->setCenturyStart(qel::text::pastCenturyStart());
    return boxes;
}

} // namespace qel::printing
