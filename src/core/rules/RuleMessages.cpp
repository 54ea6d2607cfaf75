#include "core/rules/RuleMessages.h"

#include "platform/text/ShortDate.h"

namespace qel::core {

QString AddressChangeDeleteQuestion(const QString& familyName)
{
    return QStringLiteral("Are you sure you wish to delete ") + familyName
        + QStringLiteral("\rfrom the Address Changes list?");
}

QString ContributionDeleteQuestion(const QString& deposit, const QDate& conDate, qel::db::Currency total)
{
    return QStringLiteral("You have requested to delete the following contribution:\r\n\r\nSession ID : ")
        + deposit + QStringLiteral("\r") + QStringLiteral("\n") + QStringLiteral("Date          : ")
        + qel::text::shortDateText(conDate) + QStringLiteral("\r\n") + QStringLiteral("Total          : $")
        + total.toString(true) + QStringLiteral("\r\n") + QStringLiteral("\r") + QStringLiteral("\n")
        + QStringLiteral("Are you sure?");
}

QString UnlistedPledgeAccountMessage(const QString& typed)
{
    const QString choose = QStringLiteral("Choose an account of the accounts list, or add this one to the list in "
                                          "Contributions > Define accounts.");
    if (typed.trimmed().isEmpty())
        return QStringLiteral("A pledge needs its account.\r") + choose;
    return QStringLiteral("\"%1\" is not in the accounts list: no gift could count toward the pledge.\r").arg(typed) + choose;
}

QString UnlistedPledgeIntervalMessage(const QString& typed)
{
    return QStringLiteral("\"%1\" is not in the list of donation intervals.\rChoose one of: %2.")
        .arg(typed, PledgeIntervals.join(QStringLiteral(", ")));
}

QString AlreadyMarkedPresentMessage(const QString& person, const QString& event, const QDate& date)
{
    return QStringLiteral("%1 is already marked present for %2 on %3").arg(person, event, qel::text::shortDateText(date));
}

QString AlreadyInCategoryMessage(const QString& person, const QString& category)
{
    return QStringLiteral("%1 is already in the quick-list category %2").arg(person, category);
}

QString AlreadyMarkedForLearningMessage(const QString& person, const QString& experience, const QString& topic)
{
    if (topic.isEmpty())
        return QStringLiteral("%1 is already marked for %2").arg(person, experience);
    return QStringLiteral("%1 is already marked for %2: %3").arg(person, experience, topic);
}

QString NoLongerOnFileMessage(const QString& owner)
{
    return QStringLiteral("%1 is no longer on file: deleted at another workstation").arg(owner);
}

QString MovedToAnotherHouseholdMessage(const QString& person)
{
    return QStringLiteral("%1 is no longer a member of this household: moved to another household at another workstation")
        .arg(person);
}

bool IsCommentRightsError(const QString& userMessage, const QString& driverMessage)
{
    const QString serverCode = QStringLiteral("Error 5171");
    return driverMessage.left(10) == serverCode || userMessage.left(10) == serverCode
        || userMessage.startsWith(QStringLiteral("You do not have rights to access comments"));
}

} // namespace qel::core
