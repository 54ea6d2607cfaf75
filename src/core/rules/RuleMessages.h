#pragma once

// The texts with which the record rules refuse, ask or replace an error.

#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace qel::core {

inline const QString BlankFamilyNameMessage =
    QStringLiteral("You can't save a family record\rwith a blank Family Name!");
inline const QString BlankAccountMessage = QStringLiteral("You cannot save a blank account name!");
inline const QString BlankOfficeMessage =
    QStringLiteral("You cannot save a blank office. Either select an\roffice or click the X icon in the navigation bar.");
inline const QString NoPlaceMessage =
    QStringLiteral("You cannot save a reservation without a place. Either choose a\rplace or click the X icon in the navigation bar.");
inline const QString NoReservationDateMessage =
    QStringLiteral("You cannot save a reservation without a date. Either type a\rdate or click the X icon in the navigation bar.");
inline const QString NoCommentRightsWarning = QStringLiteral("You do not have rights to access comments!");
inline const QString CommentRightsMessage =
    QStringLiteral("You do not have rights to access comments. Click\rthe CANCEL icon in the navigation bar to continue.");

// The refusal of a new member saved from the records window with neither a first nor a last name.
inline const QString UnnamedNewPersonMessage =
    QStringLiteral("A new family member is saved only with a first or a last name.\rType one, or click the X icon "
                   "in the navigation bar to give the new member up.");

// Asked before a changed person with neither a first nor a last name is saved from a household window.
inline const QString NamelessPersonQuestion =
    QStringLiteral("This person has neither a first nor a last name.\rSave the person anyway?");

// "Are you sure you wish to delete <family name>\rfrom the Address Changes list?"
QString AddressChangeDeleteQuestion(const QString& familyName);

// The confirmation before a gift is deleted, with its deposit, its date in the short date format and
// its total as a plain decimal number.
QString ContributionDeleteQuestion(const QString& deposit, const QDate& conDate, qel::db::Currency total);

// The refusal of a second mark of one person for one date and event.
QString AlreadyMarkedPresentMessage(const QString& person, const QString& event, const QDate& date);
// The refusals of a second quick-list row of one person and category, and of a second learning row
// of one person, experience and topic.
QString AlreadyInCategoryMessage(const QString& person, const QString& category);
QString AlreadyMarkedForLearningMessage(const QString& person, const QString& experience, const QString& topic);

// The payment intervals a pledge names, in the order its window offers them.
inline const QStringList PledgeIntervals = {
    QStringLiteral("Unspecified"), QStringLiteral("Weekly"),    QStringLiteral("Bi-weekly"), QStringLiteral("Monthly"),
    QStringLiteral("Bi-monthly"),  QStringLiteral("Quarterly"), QStringLiteral("Bi-annual"), QStringLiteral("Annual")};
// The refusals of a pledge whose account is in no account of the accounts list, or whose interval is
// none of PledgeIntervals: no gift could ever count toward it.
QString UnlistedPledgeAccountMessage(const QString& typed);
QString UnlistedPledgeIntervalMessage(const QString& typed);

// The refusal of a row of a person or household that another desk deleted since the window showed it.
QString NoLongerOnFileMessage(const QString& owner);
// What a household window says of a member another desk moved to another household since it showed them.
QString MovedToAnotherHouseholdMessage(const QString& person);

// Whether a post error is the server's refusal of the comment fields ("Error 5171", or the rights
// hook's refusal of a comment field).
bool IsCommentRightsError(const QString& userMessage, const QString& driverMessage);

} // namespace qel::core
