// Identifiers of the end-to-end test dialog, shared by its resource script and its program.
#ifndef NIMBOLUX_TESTS_E2E_TESTDIALOGIDS_H
#define NIMBOLUX_TESTS_E2E_TESTDIALOGIDS_H

#define IDD_TEST_DIALOG 300
#define IDC_COLOUR_LIST 100
#define IDC_COLOUR_CHECK 101
#define IDC_FIRST_FIELD 102
#define IDC_LAST_TOP_FIELD 108
#define IDC_INTENSITY 109
#define IDC_RULE_LIST 110
#define IDC_RULE_CHECK 111
#define IDC_MIN_RULES 112
#define IDC_MAX_RULES 113
#define IDC_DEFAULTS 114
#define IDC_HELP_BUTTON 115

#endif
