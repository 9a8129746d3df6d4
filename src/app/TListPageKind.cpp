#include "app/TListPageKind.h"

QList<TListPageKind> ListPageKinds() {
    return {
        {QStringLiteral("Clients"), TIcon::Clients, nullptr, nullptr},
        {QStringLiteral("Projects"), TIcon::Project, nullptr, nullptr},
        {QStringLiteral("Timesheets"), TIcon::Timesheet, nullptr, nullptr},
        {QStringLiteral("Categories"), TIcon::Categories, nullptr, nullptr},
        {QStringLiteral("Expenses"), TIcon::Expenses, nullptr, nullptr},
        {QStringLiteral("Things To Do"), TIcon::Todo, nullptr, nullptr},
        {QStringLiteral("Stored Files"), TIcon::StoredFiles, nullptr, nullptr},
    };
}
