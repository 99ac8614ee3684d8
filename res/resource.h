// Identifiers shared by the resource script sumflash.rc and the program's code.
// Plain #defines only: rc2cpp reads this file as well as the C++ compiler.
#pragma once

// clang-format off: the identifiers read as a table

// Dialog templates and resources
#define IDD_ABOUTBOX                    100
#define IDS_ABOUTBOX                    101
#define IDD_SUMFLASH_DIALOG             102
#define IDR_MAINFRAME                   128
#define IDB_BACKGROUND                  131
#define IDB_FLASH_GROUND                132
#define IDD_FLASH_DIALOG                104
#define IDD_PROGRESS_DIALOG             105

// The spoken clips (tools/speechgen): clip k of listen::Clips() at rate r (0 slow, 1 normal, 2 fast) is WAVE 3000 + 100 * r + k
#define IDW_FIRST_CLIP                  3000
#define IDW_CLIP_RATE_STEP              100

// What a screen reader names the settings fields by: the labels the picture paints under them
#define IDS_LABEL_MAXVALUE              110
#define IDS_LABEL_COUNT                 111
#define IDS_LABEL_SHOWTIME              112
#define IDS_LABEL_ANSWERTIME            113
#define IDS_LABEL_FLASH_LEVEL           114

// Controls of the main window; number position k is control 1000 + k
#define IDC_ANSWER                      1000
#define IDC_NUM1                        1001
#define IDC_NUM2                        1002
#define IDC_NUM3                        1003
#define IDC_NUM4                        1004
#define IDC_NUM5                        1005
#define IDC_NUM6                        1006
#define IDC_NUM7                        1007
#define IDC_NUM8                        1008
#define IDC_MAXVALUE                    1009
#define IDC_COUNT                       1010
#define IDC_SHOWTIME                    1011
#define IDC_ANSWERTIME                  1012
#define IDC_FRAME                       1013
#define IDC_RESUME                      1014
#define IDC_PAUSE                       1015
#define IDC_HINT_MAXVALUE               1016
#define IDC_HINT_COUNT                  1017
#define IDC_HINT_SHOWTIME               1018
#define IDC_HINT_ANSWERTIME             1019

// Controls of the flash trainer
#define IDC_FLASH_DISPLAY               1100
#define IDC_FLASH_LEVEL                 1101
#define IDC_FLASH_DIGITS                1104
#define IDC_FLASH_TERMS                 1105
#define IDC_FLASH_FLASHTIME               1106
#define IDC_FLASH_GAPTIME                 1107
#define IDC_FLASH_SUBTRACT              1108
#define IDC_FLASH_START                 1109
#define IDC_FLASH_ANSWER                1110
#define IDC_FLASH_CHECK                 1111
#define IDC_FLASH_RESULT                1112
#define IDC_FLASH_SCORE                 1113
#define IDC_FLASH_CODE                  1114
#define IDC_FLASH_REPLAY                1115
#define IDC_FLASH_PROGRESS              1116
#define IDC_FLASH_CUSTOM_LABEL1         1117
#define IDC_FLASH_CUSTOM_LABEL2         1118
#define IDC_FLASH_CUSTOM_LABEL3         1119
#define IDC_FLASH_CUSTOM_LABEL4         1120
#define IDC_FLASH_ANSWER_LABEL          1121
#define IDC_FLASH_CODE_LABEL            1122
#define IDC_FLASH_MODE_LABEL            1123
#define IDC_FLASH_MODE                  1124
#define IDC_FLASH_TICK                  1125
#define IDC_FLASH_VOLUME_LABEL          1126
#define IDC_FLASH_VOLUME                1127

// Controls of the 成绩 window: the table's headings and columns, the notes, the chart and its labels
#define IDC_PROGRESS_HEAD_LEVEL         1200
#define IDC_PROGRESS_HEAD_PLAYED        1201
#define IDC_PROGRESS_HEAD_SHARE         1202
#define IDC_PROGRESS_HEAD_STREAK        1203
#define IDC_PROGRESS_HEAD_LAST          1204
#define IDC_PROGRESS_LEVELS             1205
#define IDC_PROGRESS_PLAYED             1206
#define IDC_PROGRESS_SHARE              1207
#define IDC_PROGRESS_STREAK             1208
#define IDC_PROGRESS_LAST               1209
#define IDC_PROGRESS_EMPTY              1210
#define IDC_PROGRESS_NOTE               1211
#define IDC_PROGRESS_LEGEND_SHARE       1212
#define IDC_PROGRESS_LEGEND_LEVEL       1213
#define IDC_PROGRESS_CHART              1214
#define IDC_PROGRESS_AXIS_FULL          1215
#define IDC_PROGRESS_AXIS_ZERO          1216
#define IDC_PROGRESS_AXIS_TOP_LEVEL     1217
#define IDC_PROGRESS_AXIS_FIRST_LEVEL   1218
#define IDC_PROGRESS_FIRST_DAY          1219
#define IDC_PROGRESS_TODAY              1220
#define IDC_PROGRESS_EXPORT             1221
#define IDC_PROGRESS_CLEAR              1222
#define IDC_PROGRESS_CLOSE              1223

// System-menu commands; their low four bits must be clear
#define IDM_ABOUTBOX                    0x0010
#define IDM_TOGGLEMODE                  0x0550
#define IDM_FLASH                       0x0560

// The maker's web address, in the main window's caption and in the About box
#define SUMFLASH_MAKER_URL              "sumflash.example.org"
// clang-format on
