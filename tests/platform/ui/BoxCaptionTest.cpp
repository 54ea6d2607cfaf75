#include "platform/ui/BoxCaption.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using qel::ui::boxCaption;

// The captions a window's layouts give its boxes, as the records window and its kin lay them out.
TEST(BoxCaption, NamesEachBoxByWhatTheWindowWritesBesideOrAboveIt)
{
    QWidget window;
    auto* grid = new QGridLayout(&window);
    const auto box = [&window] { return new QLineEdit(&window); };

    auto* name = box();
    grid->addWidget(new QLabel(QStringLiteral("&Family Name:"), &window), 0, 0);
    grid->addWidget(name, 0, 1, 1, 3);
    // An address of two lines under one caption.
    auto* address1 = box();
    auto* address2 = box();
    grid->addWidget(new QLabel(QStringLiteral("Address"), &window), 1, 0);
    grid->addWidget(address1, 1, 1, 1, 3);
    grid->addWidget(address2, 2, 1, 1, 3);
    // Two captioned boxes in one row, and a tick box that carries its own caption.
    auto* city = box();
    auto* state = box();
    auto* confidential = new QCheckBox(QStringLiteral("Confi&dential"), &window);
    grid->addWidget(new QLabel(QStringLiteral("City"), &window), 3, 0);
    grid->addWidget(city, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("State"), &window), 3, 2);
    grid->addWidget(state, 3, 3);
    grid->addWidget(confidential, 4, 3);
    // A caption over a wide box; a caption that names its box as its buddy wherever it stands.
    auto* comments = new QPlainTextEdit(&window);
    grid->addWidget(new QLabel(QStringLiteral("Family Comments  (double-click for larger area)"), &window), 5, 0, 1, 4);
    grid->addWidget(comments, 6, 0, 1, 4);
    auto* zip = box();
    auto* zipCaption = new QLabel(QStringLiteral("Zip &&  Postal Code"), &window);
    zipCaption->setBuddy(zip);
    grid->addWidget(zipCaption, 7, 3);
    grid->addWidget(zip, 8, 0);
    // A caption hidden for most rows is none; a box after another in a row of boxes has none.
    auto* hidden = new QLabel(QStringLiteral("Interest File Family"), &window);
    hidden->hide();
    auto* phone = box();
    auto* extension = box();
    auto* phones = new QHBoxLayout;
    phones->addWidget(new QLabel(QStringLiteral("Work Phone"), &window));
    phones->addWidget(phone);
    phones->addWidget(extension);
    grid->addWidget(hidden, 9, 0);
    grid->addWidget(box(), 9, 1);
    grid->addLayout(phones, 10, 0, 1, 4);
    // A form's rows, and a column of caption over box.
    auto* form = new QFormLayout;
    auto* email = box();
    form->addRow(QStringLiteral("E-Mail:"), email);
    // A note in brackets after the name is how to fill the box, not its name.
    auto* cells = box();
    form->addRow(QStringLiteral("Cells (1-13)"), cells);
    auto* responses = box();
    form->addRow(QStringLiteral("Response list (20 characters or less):"), responses);
    grid->addLayout(form, 11, 0, 1, 4);
    auto* column = new QVBoxLayout;
    auto* occupation = box();
    column->addWidget(new QLabel(QStringLiteral("Occupation"), &window));
    column->addStretch();
    column->addWidget(occupation);
    grid->addLayout(column, 12, 0, 1, 4);

    const struct {
        QWidget* box;
        const char* caption;
    } cases[] = {
        {name, "Family Name"},       {address1, "Address"},  {address2, "Address"},
        {city, "City"},              {state, "State"},       {confidential, "Confidential"},
        {comments, "Family Comments"},
        {zip, "Zip & Postal Code"},  {phone, "Work Phone"},  {extension, ""},
        {grid->itemAtPosition(9, 1)->widget(), ""},
        {email, "E-Mail"},           {occupation, "Occupation"},
        {cells, "Cells"},            {responses, "Response list"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(boxCaption(c.box), QString::fromUtf8(c.caption)) << c.caption;
    EXPECT_EQ(boxCaption(nullptr), QString());
}
