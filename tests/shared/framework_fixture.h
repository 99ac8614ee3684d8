// Identifiers of the small dialogs the shared framework suites run on, for their resource
// script and their code alike. Plain #defines, as rc2cpp and windres read them too.
#pragma once

// clang-format off: the identifiers read as a table
#define IDD_TIMERS      910
#define IDD_FIT         911
#define IDS_FIXTURE     920

#define IDC_GO          30
#define IDC_STOP        31
#define IDC_FIELD       32
#define IDC_LINE        33
// clang-format on
