#pragma once

#include "printing/outputs/DirectoryFamily.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace qel::printing {

class PrintRunContext;

// The church-directory formats with a page layout of their own. "Pictorial" and "Pictorial with
// home phone" put each household's picture with its names into a grid of three by four a letter
// page; households without a picture file are left out and not counted. "5.5 x 8.5, one family
// per page" gives every household a half-letter page with address, phones, birthdays, interests
// and the directions to its home.
void PrintPictorialDirectory(PrintRunContext& run);
void PrintOneFamilyDirectory(PrintRunContext& run);

// The cell of the picture number `index` (from 0, counting households with a picture): its page
// (from 0), the picture's corner and the centre of its text.
struct PictorialCell {
    int page = 0;
    double x = 0, y = 0;
    double centre = 0;
    double textTop = 0;
};
PictorialCell PictorialCellOf(int index);

// "Mary  (2/20)": the name with month and day of the date, or the name alone without a date.
QString NameWithDateText(const QString& name, const QDate& date);
// The activities of a household sorted, each once, joined with ", "; or "No special interests
// indicated.".
QString CollectSpecialInterests(QStringList activities);
// The directions of the family comments: the text after "~DIR~", or all of it without the marker.
QString DirectionsText(const QString& familyComments);

// The birthday block of a family page: the head, the spouse and up to six dependants, the first
// half down the first column and the rest down the second; all down the first when a text is
// wider (by `measure`, in inches) than its column leaves room for.
struct BirthdayColumns {
    QStringList first, second;
};
BirthdayColumns FamilyPageBirthdays(const DirectoryFamily& family, const std::function<double(const QString&)>& measure);

} // namespace qel::printing
