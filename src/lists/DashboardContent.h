#pragma once

#include "data/DashboardSums.h"
#include "invoices/InvoiceStore.h"

// Every figure of the dashboard for one period, read at once: the period's
// and the one before's totals and bars, its clients, projects and people,
// and what waits to be billed or paid on the day.
struct DashboardContent {
    DashboardSums::Period period;
    DashboardSums::Period previous;
    DashboardSums::Step step = DashboardSums::Step::Day;
    DashboardSums::Figures totals;
    DashboardSums::Figures previousTotals;
    int workingDays = 0;
    // The bars of the whole week, month or year the period lies in.
    QList<DashboardSums::Bucket> buckets;
    QList<DashboardSums::Bucket> previousBuckets;
    QList<DashboardSums::Share> clients;
    QList<DashboardSums::Share> projects;
    QList<DashboardSums::Share> tags;
    // Filled on a server only, where more than one person works.
    QList<DashboardSums::Share> people;
    DashboardSums::Figures unbilled;
    InvoiceStore::OverdueSum overdue;

    // The period before is left out for all time, which has none.
    static DashboardContent Read(const DashboardSums::Period& period, bool withPrevious,
                                 bool onServer, const QDate& today);

    // Hours with their fraction, for the charts.
    static double Hours(Duration length) { return double(length.msecs()) / 3600000.0; }
    // The billable share of the time worked, 0 to 1; 0 without work.
    double BillableShare() const;
    // Time worked per working day.
    Duration PerWorkingDay() const;
};
