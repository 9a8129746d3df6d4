#include "lists/DashboardContent.h"

#include "lists/DashboardPeriod.h"

DashboardContent DashboardContent::Read(const DashboardSums::Period& period, bool withPrevious,
                                        bool onServer, const QDate& today) {
    using namespace DashboardSums;
    DashboardContent c;
    c.period = period;
    c.step = StepOf(DashboardPeriod::Whole(period));
    c.buckets = Buckets(period, c.step, DashboardPeriod::Whole(period).to);
    c.totals = Total(c.buckets);
    c.workingDays = WorkingDays(period, c.buckets);
    if (withPrevious) {
        c.previous = DashboardPeriod::Previous(period);
        c.previousBuckets = Buckets(c.previous, c.step, DashboardPeriod::Whole(c.previous).to);
        c.previousTotals = Total(c.previousBuckets);
    }
    c.projects = Shares(By::Project, period);
    c.clients = ClientsOf(c.projects);
    c.tags = Shares(By::Tag, period);
    if (onServer) {
        c.people = Shares(By::Person, period);
        if (c.people.size() < 2)
            c.people.clear();
    }
    c.unbilled = Unbilled();
    c.overdue = InvoiceStore::Overdue(today);
    return c;
}

double DashboardContent::BillableShare() const {
    return totals.worked.isZero() ? 0.0
                                  : double(totals.billable.msecs()) / double(totals.worked.msecs());
}

Duration DashboardContent::PerWorkingDay() const {
    return workingDays > 0 ? Duration::fromMSecs(totals.worked.msecs() / workingDays) : Duration();
}
