#pragma once

#include "app/TListPageKind.h"

class TMainForm;

// The dashboard page as the main window makes it: its figures open the
// Timesheets list searched for their rows, and the Invoices list for the
// overdue ones, in the window's tabs.
ListPageFactory DashboardFactory(TMainForm& form);
