/*
 * Names by FormatStamp alone; the options do not change the stamp.
 */
#include "plan/NamingRule.h"

#include "plan/DateName.h"

std::optional<std::string> NameStampOf(const FileTime& time, const PlanOptions&) {
    return FormatStamp(time);
}
