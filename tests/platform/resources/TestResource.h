// Identifiers of the test resource script, shared by the script and the tests. The script's
// compiler reads only the #define lines of a header, so declarations may stand here too.
#ifndef NIMBOLUX_TESTS_PLATFORM_RESOURCES_TESTRESOURCE_H
#define NIMBOLUX_TESTS_PLATFORM_RESOURCES_TESTRESOURCE_H

#define IDD_TEST 2003
#define IDD_SMALL 2005
#define IDI_FERN 100
#define IDC_NAME 101
#define IDC_SYSTEM 102
#define IDC_ZOOM 103
#define IDC_ENABLED 104
#define IDC_CUSTOM 105
#define IDC_HIDDEN 106
#define IDS_NAME 1
#define IDS_QUOTED 2
#define IDS_EMPTY 3
#define IDS_LATIN1 40000

struct TestResourceDeclarationsAreIgnored {
    int value = 0;
};

#endif
