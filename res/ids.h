#pragma once
// Resource numbers: texts, commands, menus, dialogs and controls keep the numbers of the original
// resources, which language files and tests key on.
//
// A number can name several things at once. A dialog's caption is the text with the dialog's number, a
// control's label or tool tip is the text with the control's number, a command's status-bar prompt is the
// text with the command's number ("prompt\ntip"), and a status pane's number is also the number of its
// first text and of its icon. Such a number has one constant; a second one exists only where the roles
// have different names (for example kStrProgramName and kMenuMain).

namespace tp::ids {

// Texts
constexpr unsigned kStrProgramName = 99;  // "Twinpane"
constexpr unsigned kStrAscii = 101;
constexpr unsigned kStrAnsi = 103;
constexpr unsigned kStrUnicode = 111;
constexpr unsigned kStrButtonBarTexts = 152;  // one text per function-key button, separated by tabs
constexpr unsigned kStrTextViewerTitle = 208;
constexpr unsigned kStrAviViewerTitle = 209;
constexpr unsigned kStrImageViewerTitle = 210;
constexpr unsigned kStrOptions = 331;  // caption of the options sheet
constexpr unsigned kStrFileNamePrompt = 1155;
constexpr unsigned kStrConfirmQuit = 1166;  // also the exit dialog's text control
constexpr unsigned kStrPackTitle = 1212;    // also the pack dialog's title control
constexpr unsigned kStrFile = 1500;
constexpr unsigned kStrRunningCommand = 1501;
constexpr unsigned kStrViewer = 1502;
constexpr unsigned kStrFolderNamePrompt = 1503;
constexpr unsigned kStrCannotLoadLanguage = 1504;
constexpr unsigned kStrSelectionTotal = 1506;
constexpr unsigned kStrMenuOpen = 1507;
constexpr unsigned kStrVolumeNamePrompt = 1508;
constexpr unsigned kStrSetDefault = 1509;
constexpr unsigned kStrMenuTextPrompt = 1510;
constexpr unsigned kStrViewTab = 1511;
constexpr unsigned kStrEditTab = 1512;
constexpr unsigned kStrReading = 1513;
constexpr unsigned kStrCannotOpenFolder = 1514;
constexpr unsigned kStrUnselectFiles = 1516;
constexpr unsigned kStrQuickSearchHelp = 1517;
constexpr unsigned kStrArchive = 1518;
constexpr unsigned kStrFolder = 1519;
constexpr unsigned kStrCopyIntoItself = 1520;
constexpr unsigned kStrCurrentItemInfo = 1521;
constexpr unsigned kStrSelectionInfo = 1522;
constexpr unsigned kStrDriveInfo = 1523;
constexpr unsigned kStrSelectListFile = 1524;
constexpr unsigned kStrNoSelection = 1525;
constexpr unsigned kStrFreeSpace = 1526;
constexpr unsigned kStrNonEmptyFolder = 1528;
constexpr unsigned kStrDeleteOne = 1529;
constexpr unsigned kStrOverwriteQuestion = 1530;
constexpr unsigned kStrDeleteMany = 1531;
constexpr unsigned kStrCreateFolderQuestion = 1532;
constexpr unsigned kStrReplaceQuestion = 1533;
constexpr unsigned kStrDeleteQuestion = 1534;
constexpr unsigned kStrRecycleQuestion = 1535;
constexpr unsigned kStrRenameQuestion = 1536;
constexpr unsigned kStrMoveQuestion = 1537;
constexpr unsigned kStrHasReadOnly = 1538;
constexpr unsigned kStrHasSystem = 1539;
constexpr unsigned kStrRecycleOne = 1540;
constexpr unsigned kStrRecycleMany = 1541;
constexpr unsigned kStrMenuPrint = 1542;
constexpr unsigned kStrNewVersionAvailable = 1543;
constexpr unsigned kStrNoNetwork = 1544;
constexpr unsigned kStrFoundCaption = 1545;
constexpr unsigned kStrMenuFind = 1547;
constexpr unsigned kStrFoundTextCaption = 1548;
constexpr unsigned kStrSearchingIn = 1549;
constexpr unsigned kStrSelectProgram = 1550;
constexpr unsigned kStrPathNotFound = 1551;
constexpr unsigned kStrItemsFound = 1552;
constexpr unsigned kStrNoCommandInterpreter = 1553;
constexpr unsigned kStrSelectPalette = 1554;
constexpr unsigned kStrMoveTitle = 1555;
constexpr unsigned kStrColumnPath = 1556;
constexpr unsigned kStrColumnName = 1557;
constexpr unsigned kStrColumnModified = 1558;
constexpr unsigned kStrColumnSize = 1559;
constexpr unsigned kStrColumnExt = 1560;
constexpr unsigned kStrColumnAccessed = 1561;
constexpr unsigned kStrColumnCreated = 1562;
constexpr unsigned kStrColumnFileType = 1563;
constexpr unsigned kStrColumnAttrib = 1564;
constexpr unsigned kStrColumnComment = 1565;
constexpr unsigned kStrCommandLine = 1566;
constexpr unsigned kStrDriveNotReady = 1567;
constexpr unsigned kStrFileNotFound = 1568;
constexpr unsigned kStrCopyTitle = 1569;
constexpr unsigned kStrEditPrompt = 1571;
constexpr unsigned kStrViewPrompt = 1573;
constexpr unsigned kStrMoveCaption = 1574;
constexpr unsigned kStrItemCount = 1575;
constexpr unsigned kStrForbiddenChars = 1576;
constexpr unsigned kStrOpenPrompt = 1577;
constexpr unsigned kStrNotEnoughSpace = 1578;
constexpr unsigned kStrSameFolder = 1579;
constexpr unsigned kStrCountingFolder = 1580;
constexpr unsigned kStrChangeArchiveName = 1581;
constexpr unsigned kStrDriveInvalid = 1582;
constexpr unsigned kStrLastModified = 1583;
constexpr unsigned kStrByteUnit = 1584;
constexpr unsigned kStrSelected = 1585;
constexpr unsigned kStrHighlighted = 1586;
constexpr unsigned kStrDefault = 1587;
constexpr unsigned kStrMaximum = 1148;  // the pack dialog's compression list, shown without "&"
constexpr unsigned kStrFast = 1149;
constexpr unsigned kStrTextNotFound = 1588;
constexpr unsigned kStrMovingCaption = 1589;
constexpr unsigned kStrLoadingFile = 1590;
constexpr unsigned kStrUnsorted = 1591;
constexpr unsigned kStrParentAlreadyListed = 1592;
constexpr unsigned kStrRenameTargetPrompt = 1593;
constexpr unsigned kStrDos = 1594;
constexpr unsigned kStrInactiveCaption = 1595;
constexpr unsigned kStrVersionFormat = 1596;
constexpr unsigned kStrSelectFolder = 1597;
constexpr unsigned kStrBytesProgress = 1598;
constexpr unsigned kStrExecutable = 1599;
constexpr unsigned kStrMenuCountSize = 1600;
constexpr unsigned kStrSelectFiles = 1601;
constexpr unsigned kStrMenuEdit = 1602;
constexpr unsigned kStrMenuRun = 1603;
constexpr unsigned kStrMenuView = 1604;
constexpr unsigned kStrMenuExtract = 1605;
constexpr unsigned kStrMenuRename = 1606;
constexpr unsigned kStrMenuDelete = 1607;
constexpr unsigned kStrMenuCopy = 1608;
constexpr unsigned kStrMenuMove = 1609;
constexpr unsigned kStrMenuPaste = 1610;
constexpr unsigned kStrMenuProperties = 1611;
constexpr unsigned kStrMenuCopyToClipboard = 1612;
constexpr unsigned kStrMenuCreateShortcut = 1613;
constexpr unsigned kStrNetwork = 1614;
constexpr unsigned kStrImageKeys = 1615;
constexpr unsigned kStrTextKeys = 1616;
constexpr unsigned kStrAviKeys = 1617;
constexpr unsigned kStrViewerKeys = 1618;
constexpr unsigned kStrFavoritePathExists = 1619;
constexpr unsigned kStrFavoriteNameExists = 1620;
constexpr unsigned kStrLanguageVersion = 1622;
constexpr unsigned kStrNoNewerVersion = 1624;
constexpr unsigned kStrOutOfMemory = 1625;
constexpr unsigned kStrInvalidPassword = 1626;
constexpr unsigned kStrArchiveNamePrompt = 1627;
constexpr unsigned kStrSubitemsListed = 1628;
constexpr unsigned kStrExists = 1629;
constexpr unsigned kStrRefreshingResults = 1630;
constexpr unsigned kStrFormatting = 1631;
constexpr unsigned kStrLocked = 1632;
constexpr unsigned kStrLanguageName = 1633;  // a language's own name for itself
constexpr unsigned kStrSharingViolation = 1634;
constexpr unsigned kStrDifferentNamePrompt = 1635;
constexpr unsigned kStrNotAFolder = 1636;
constexpr unsigned kStrSizeLabel = 1637;
constexpr unsigned kStrFolderInTheWay = 1638;
constexpr unsigned kStrFileChanged = 1639;
constexpr unsigned kStrNewArchive = 1640;
constexpr unsigned kStrNewFolder = 1641;
constexpr unsigned kStrNewFile = 1642;
constexpr unsigned kStrSetVolumeName = 1643;
constexpr unsigned kStrAddToFavorites = 1644;
constexpr unsigned kStrWriteError = 1645;
constexpr unsigned kStrReadError = 1646;
constexpr unsigned kStrPanelCaption = 32989;  // the caption colour entry's name on the Appearance page
constexpr unsigned kStrIdlePrompt = 57345;
constexpr unsigned kStrUnsupportedFormat = 61589;

// Texts added on Linux
constexpr unsigned kTextNotTranslated = 40001;
constexpr unsigned kTextMissingSpecifiers = 40002;
constexpr unsigned kStrSettingsDamaged = 40003;
constexpr unsigned kStrSettingsNotSaved = 40004;
constexpr unsigned kStrError = 40005;           // caption of the error box
constexpr unsigned kStrErrorExecuting = 40006;  // prefix of the error box when a program cannot start
constexpr unsigned kStrProcessFailed = 40007;
constexpr unsigned kStrProcessOutput = 40008;
constexpr unsigned kStrReservedName = 40009;    // "." and ".." as new names
constexpr unsigned kTextMoreMnemonics = 40010;  // translators' check of access keys
constexpr unsigned kTextDuplicateMnemonics = 40011;
constexpr unsigned kStrCannotCopySpecial = 40300;  // a pipe, socket or device met by copy or move
constexpr unsigned kStrNoTrashHere = 40301;        // the volume has no trash: delete for good?
constexpr unsigned kStrReplacedMeanwhile = 41100;  // a folder or file swapped by another process mid-walk
// Errors inside a running operation, and the list of what was skipped
constexpr unsigned kStrRetry = 41201;            // button, also its control number
constexpr unsigned kStrSkip = 41202;             // button, also its control number
constexpr unsigned kStrSkipAll = 41203;          // button, also its control number
constexpr unsigned kStrFailuresTitle = 41204;    // caption of the list
constexpr unsigned kStrFailuresHeading = 41205;  // %s: how many
constexpr unsigned kStrCopyList = 41206;         // button, also its control number
// The progress window's bytes, speed and time left
constexpr unsigned kStrSizeOfTotal = 41207;    // %1 done of %2, in one unit
constexpr unsigned kStrSizeSpeedLeft = 41208;  // the same, %3 per second, %4 the time left
// Tool tips of the caption bar's buttons, where the table has no text with the command's number
// The viewers (texts new on Linux)
constexpr unsigned kStrNotAFile = 41300;        // %s: a pipe, socket or device that F3 cannot show
constexpr unsigned kStrCopyTooLarge = 41301;    // a selection larger than one copy takes
constexpr unsigned kStrPrintTooLarge = 41302;   // a text larger than a print takes
constexpr unsigned kStrCharsetMissing = 41303;  // %s: a code page this system cannot convert
constexpr unsigned kStrTipDrive = 40400;
constexpr unsigned kStrTipStop = 40401;
constexpr unsigned kStrTipGoUp = 40402;
constexpr unsigned kStrTipGoRoot = 40403;
constexpr unsigned kStrTipSaveResult = 40404;
constexpr unsigned kStrTipCloseResultView = 40405;
constexpr unsigned kStrTipOpenContainingFolder = 40406;
// Texts of the file operation dialogs that are new on this system
constexpr unsigned kStrOk = 40600;                // the OK button
constexpr unsigned kStrStop = 40601;              // the progress window's Stop button
constexpr unsigned kStrRenameButton = 40602;      // the overwrite question's Rename button
constexpr unsigned kStrRenameTarget = 40603;      // its menu (200): 33009
constexpr unsigned kStrUseDifferentName = 40604;  // and 33010
// The permissions dialog: the subfolder box, the rows and columns of the nine boxes, the two times
constexpr unsigned kStrRecursive = 40605;
constexpr unsigned kStrOwner = 40606;
constexpr unsigned kStrGroup = 40607;
constexpr unsigned kStrOthers = 40608;
constexpr unsigned kStrRead = 40609;
constexpr unsigned kStrWrite = 40610;
constexpr unsigned kStrExecute = 40611;
constexpr unsigned kStrSetModified = 40612;
constexpr unsigned kStrSetAccessed = 40613;
// Why Set volume label is disabled
constexpr unsigned kStrLabelUnsupported = 40614;  // %s: the file-system type
constexpr unsigned kStrLabelNoTool = 40615;       // %s: the program
constexpr unsigned kStrLabelNoAccess = 40616;     // %s: the device
constexpr unsigned kStrLabelReadOnly = 40617;     // %s: the volume
// The associations page and the program chooser
constexpr unsigned kStrAutomaticEditor = 41400;  // %s: what an empty default editor starts
constexpr unsigned kStrAllFilesFilter = 41401;
constexpr unsigned kStrNotExecutable = 41402;  // %s: the chosen file
constexpr unsigned kStrSameFileTypes = 41403;  // %s: the file types, %s: the tab they are on
// Archivers. The boxes and the warning new on this system are controls numbered like their texts.
constexpr unsigned kStrProgramFailedOn = 41700;     // %s: the program, its exit code, the archive
constexpr unsigned kCtlPasswordWarning = 41701;     // a password on a command line is readable by others
constexpr unsigned kCtlAskInTerminal = 41702;       // pack and extract: the archiver asks for the password
constexpr unsigned kCtlRunInTerminal = 41703;       // the packer page: Packers\<name>\Terminal
constexpr unsigned kStrTerminalJobEnded = 41704;    // %s: the exit code; the terminal waits for Enter
constexpr unsigned kCtlPackTargetLabel = 41706;     // "&To:"
constexpr unsigned kCtlExtractTargetLabel = 41707;  // "&Extract to:"
constexpr unsigned kCtlArchiverGroup = 41708;       // the packer page's group around the program
// %s: a name or path that one line of text cannot hold
constexpr unsigned kStrCannotInsertIntoCommandLine = 41800;
// Compare panels
constexpr unsigned kStrCompareCaseSensitive = 41900;  // the Compare dialog's label of control 1093
constexpr unsigned kStrComparing = 41901;             // the status text while the panels are compared
// Options pages
constexpr unsigned kStrQuickSearchGroup = 43100;    // Interface page: the group of 1188 and 1189
constexpr unsigned kStrSingleClickGroup = 43101;    // General page: the group of 1087 and 1058
constexpr unsigned kStrConfirmationsGroup = 43102;  // General page: the confirmations
constexpr unsigned kStrLanguageLabel = 43103;       // General page: the label of 1107
constexpr unsigned kStrFontLabel = 43104;           // Appearance page: the label of 1173
constexpr unsigned kStrPaletteFilter = 43105;       // the file dialogs' filter of palettes
constexpr unsigned kStrNotOnThisSystem = 43106;     // tool tip of a greyed option this system lacks
constexpr unsigned kStrPathGroup = 43107;           // Favorites page: the group of 1104 and 1089
constexpr unsigned kStrPaletteHasNul = 43108;       // %s: the palette file
constexpr unsigned kStrPaletteTooLarge = 43109;     // %s: the palette file
constexpr unsigned kStrTempFolderName = 43110;      // Interface page: what field 1066 is read out as
constexpr unsigned kStrBuiltInLanguage = 43111;     // General page: the language of the built-in texts

// Status-bar prompts and tool tips ("prompt\ntip") of the commands whose own number has no text
// (42000-42299): command c of 32770-33017 has text 42000 + (c - 32770); the framework's commands (print
// setup, clipboard, undo, about, exit, help, next pane, bars, minimize) follow from 42250 in that order.
constexpr unsigned kCommandPromptBase = 42000;
constexpr unsigned kFrameworkPromptBase = 42250;
constexpr unsigned kPromptEnd = 42300;  // one past the prompts' block

// Errors that name what they concern (42300-42349)
constexpr unsigned kStrSystemErrorOnPath = 42300;  // %1: the system's text, %2: the path
constexpr unsigned kStrNoProgramForType = 42301;   // %s: the file no desktop program opens
constexpr unsigned kStrBrokenLink = 42302;         // %1: the link, %2: its missing target
constexpr unsigned kStrPrintNeedsLp = 42303;       // why Print is greyed: no printing program

// Names for screen readers (42350-42399)
constexpr unsigned kStrLeftPanelName = 42350;   // %s: the panel's folder
constexpr unsigned kStrRightPanelName = 42351;  // %s: the panel's folder

// List files (42400-42499)
constexpr unsigned kStrListNamesLeftOut = 42400;  // %1: the list file, %2: the names left out, one a line
constexpr unsigned kStrListFilesFilter = 42401;   // the file dialog's filter of list files
constexpr unsigned kStrMoreNames = 42402;         // %d: how many more names a message does not show
constexpr unsigned kStrListCheckTitle = 42403;    // the caption of the list check (dialog 222)

// Commands of the favorites and history menus: one id per list entry, from First up to Last. The
// status-bar prompt covers First to Last - 1.
constexpr unsigned kCmdFavoriteFirst = 32770;  // Alt+0 ... Alt+9 are the first ten
constexpr unsigned kCmdFavoriteLast = 32795;
constexpr unsigned kCmdFolderHistoryFirst = 32800;
constexpr unsigned kCmdFolderHistoryLast = 32825;
constexpr unsigned kCmdEditHistoryFirst = 32830;
constexpr unsigned kCmdEditHistoryLast = 32855;
constexpr unsigned kCmdViewHistoryFirst = 32860;
constexpr unsigned kCmdViewHistoryLast = 32885;

// Commands of the main window, its panels and its bars
constexpr unsigned kCmdCommandBar = 32890;  // the command line bar; shows or hides it
constexpr unsigned kCmdOpen = 32891;
constexpr unsigned kCmdDelete = 32892;
constexpr unsigned kCmdCopy = 32893;
constexpr unsigned kCmdEdit = 32894;
constexpr unsigned kCmdView = 32895;
constexpr unsigned kCmdMove = 32896;
constexpr unsigned kCmdAttributes = 32897;
constexpr unsigned kCmdRename = 32898;
constexpr unsigned kCmdPack = 32899;
constexpr unsigned kCmdExtract = 32900;
constexpr unsigned kCmdPrint = 32901;
constexpr unsigned kCmdCopyHere = 32902;
constexpr unsigned kCmdNewFolder = 32903;
constexpr unsigned kCmdReread = 32904;
constexpr unsigned kCmdDrive = 32909;  // also the caption bar's drive button
constexpr unsigned kCmdToggleItemInfo = 32910;
constexpr unsigned kCmdToggleSelectionInfo = 32911;
constexpr unsigned kCmdToggleDriveInfo = 32912;
constexpr unsigned kCmdChangeFolder = 32913;
constexpr unsigned kCmdGoBack = 32914;
constexpr unsigned kCmdSetVolumeLabel = 32915;
constexpr unsigned kCmdInvertSelection = 32916;
constexpr unsigned kCmdInsertName = 32917;
constexpr unsigned kCmdPanelSetup = 32918;
constexpr unsigned kCmdRightPanelSetup = 32919;
constexpr unsigned kCmdGoRoot = 32920;
constexpr unsigned kCmdFolderSize = 32921;
constexpr unsigned kCmdOptions = 32922;
constexpr unsigned kCmdOpenInRight = 32926;
constexpr unsigned kCmdAddToFavorites = 32927;
constexpr unsigned kCmdEditFavorites = 32928;
constexpr unsigned kCmdOpenInLeft = 32929;
constexpr unsigned kCmdMakeFileList = 32930;
constexpr unsigned kCmdColumnSize = 32931;
constexpr unsigned kCmdColumnFileType = 32932;
constexpr unsigned kCmdColumnModified = 32933;
constexpr unsigned kCmdColumnAccessed = 32934;
constexpr unsigned kCmdColumnCreated = 32935;
constexpr unsigned kCmdColumnAttributes = 32936;
constexpr unsigned kCmdColumnExtension = 32937;
constexpr unsigned kCmdColumnPath = 32938;
constexpr unsigned kCmdColumnComment = 32939;
constexpr unsigned kCmdLeftGoRoot = 32940;
constexpr unsigned kCmdLeftPanelSetup = 32941;
constexpr unsigned kCmdLeftChangeFolder = 32942;
constexpr unsigned kCmdLeftDrive = 32943;
constexpr unsigned kCmdLeftSelectAll = 32944;
constexpr unsigned kCmdLeftUnselectAll = 32945;
constexpr unsigned kCmdLeftInvertSelection = 32946;
constexpr unsigned kCmdLeftUnselectGroup = 32947;
constexpr unsigned kCmdLeftReread = 32948;
constexpr unsigned kCmdLeftSelectGroup = 32949;
constexpr unsigned kCmdLeftSelectSameType = 32950;
constexpr unsigned kCmdLeftUnselectSameType = 32951;
constexpr unsigned kCmdLeftFolderHistory = 32952;
constexpr unsigned kCmdRightGoRoot = 32953;
constexpr unsigned kCmdRightChangeFolder = 32954;
constexpr unsigned kCmdRightDrive = 32955;
constexpr unsigned kCmdRightInvertSelection = 32956;
constexpr unsigned kCmdRightSelectAll = 32957;
constexpr unsigned kCmdRightUnselectAll = 32958;
constexpr unsigned kCmdRightFolderHistory = 32959;
constexpr unsigned kCmdRightReread = 32960;
constexpr unsigned kCmdRightUnselectGroup = 32961;
constexpr unsigned kCmdRightSelectGroup = 32962;
constexpr unsigned kCmdRightUnselectSameType = 32963;
constexpr unsigned kCmdRightSelectSameType = 32964;
constexpr unsigned kCmdInsertLeftPath = 32965;
constexpr unsigned kCmdInsertRightPath = 32966;
constexpr unsigned kCmdSelectAll = 32967;
constexpr unsigned kCmdUnselectAll = 32968;
constexpr unsigned kCmdSelectSameType = 32969;
constexpr unsigned kCmdUnselectSameType = 32970;
constexpr unsigned kCmdSelectGroup = 32971;
constexpr unsigned kCmdUnselectGroup = 32972;
constexpr unsigned kCmdFolderHistory = 32973;
constexpr unsigned kCmdComparePanels = 32974;
constexpr unsigned kCmdOlderCommand = 32975;
constexpr unsigned kCmdNewerCommand = 32976;
constexpr unsigned kCmdCommandHistory = 32977;
constexpr unsigned kCmdDeletePermanently = 32978;
constexpr unsigned kCmdInsertPath = 32986;
constexpr unsigned kCmdToggleCommandLineFocus = 32987;
constexpr unsigned kCmdGoUp = 32988;
constexpr unsigned kCmdSwapPanels = 32990;
constexpr unsigned kCmdSearch = 32991;
constexpr unsigned kCmdStop = 32992;
constexpr unsigned kCmdCommandPrompt = 32994;
constexpr unsigned kCmdPathButton = 32995;  // the caption bar's path button
constexpr unsigned kCmdMapNetworkDrive = 32996;
constexpr unsigned kCmdDisconnectNetworkDrive = 32997;
constexpr unsigned kCmdNamesToClipboard = 32998;
constexpr unsigned kCmdRightPathToClipboard = 33000;
constexpr unsigned kCmdLeftPathToClipboard = 33001;
constexpr unsigned kCmdHelpKeyboard = 33002;
constexpr unsigned kCmdCloseResultView = 33003;
constexpr unsigned kCmdSaveResult = 33004;
constexpr unsigned kCmdEditNewFile = 33007;
constexpr unsigned kCmdOpenContainingFolder = 33008;
constexpr unsigned kCmdUnusedCtrlB = 33011;  // bound to Ctrl+B; does nothing
constexpr unsigned kCmdWebSite = 33012;
constexpr unsigned kCmdButtonBar = 33016;         // the function-key bar; shows or hides it
constexpr unsigned kCmdUnusedCtrlDelete = 33017;  // bound to Ctrl+Delete; does nothing
constexpr unsigned kCmdPrintSetup = 57606;
constexpr unsigned kCmdClipboardCopy = 57634;
constexpr unsigned kCmdClipboardCut = 57635;
constexpr unsigned kCmdClipboardPaste = 57637;
constexpr unsigned kCmdUndo = 57643;
constexpr unsigned kCmdAbout = 57664;
constexpr unsigned kCmdExit = 57665;
constexpr unsigned kCmdContextHelp = 57669;
constexpr unsigned kCmdHelpContents = 57670;
constexpr unsigned kCmdNextPane = 57680;
constexpr unsigned kCmdToolBar = 59392;    // the main toolbar; shows or hides it
constexpr unsigned kCmdStatusBar = 59393;  // the status bar (of the main and the viewer windows)
constexpr unsigned kCmdMinimize = 61186;

// Commands of the overwrite question's Rename menu (also its dialog results)
constexpr unsigned kCmdRenameTarget = 33009;
constexpr unsigned kCmdUseDifferentName = 33010;

// Commands of the hyperlink's context menu
constexpr unsigned kCmdLinkAddToFavorites = 32905;
constexpr unsigned kCmdLinkAddToDesktop = 32906;
constexpr unsigned kCmdLinkOpen = 32907;
constexpr unsigned kCmdLinkCopyShortcut = 32993;

// Commands of the viewer windows
constexpr unsigned kCmdFindNext = 32923;
constexpr unsigned kCmdWrap = 32979;
constexpr unsigned kCmdReload = 32982;
constexpr unsigned kCmdFitToWindow = 32983;
constexpr unsigned kCmdAviStop = 32984;
constexpr unsigned kCmdAviPlay = 32985;
constexpr unsigned kCmdViewerEdit = 32999;
constexpr unsigned kCmdAnsiCharSet = 33005;
constexpr unsigned kCmdOemCharSet = 33006;
constexpr unsigned kCmdCheckChanges = 33013;
constexpr unsigned kCmdAutoReload = 33014;
constexpr unsigned kCmdAutoScroll = 33015;
constexpr unsigned kCmdCloseViewer = 57602;
constexpr unsigned kCmdViewerPrint = 57607;
constexpr unsigned kCmdFind = 57636;
constexpr unsigned kCmdViewerSelectAll = 57642;

// Pop-ups of the viewer windows' menu bars (keys of their texts in a language file's menu sections)
constexpr unsigned kPopupViewerFile = 41350;
constexpr unsigned kPopupViewerEdit = 41351;
constexpr unsigned kPopupViewerOptions = 41352;
constexpr unsigned kPopupViewerControl = 41353;

// Menus
constexpr unsigned kMenuMain = 99;
constexpr unsigned kMenuOverwriteRename = 200;
constexpr unsigned kMenuHyperlink = 201;
constexpr unsigned kMenuPanelPopup = 202;      // a further panel pop-up menu; it uses the panel's command ids
constexpr unsigned kMenuViewerTracking = 203;  // items added to every viewer's menu
constexpr unsigned kMenuInfoLines = 205;
constexpr unsigned kMenuCaptionBar = 206;
constexpr unsigned kMenuColumns = 207;
constexpr unsigned kMenuTextViewer = 208;
constexpr unsigned kMenuAviViewer = 209;
constexpr unsigned kMenuImageViewer = 210;

// Accelerator tables
constexpr unsigned kAccelMain = 99;
constexpr unsigned kAccelTextViewer = 208;
constexpr unsigned kAccelAviViewer = 209;
constexpr unsigned kAccelImageViewer = 210;

// Dialogs and option pages; a text with the same number is the caption
constexpr unsigned kDlgListCheck = 222;
constexpr unsigned kDlgAbout = 300;
constexpr unsigned kDlgCommandBar = 301;
constexpr unsigned kDlgFind = 302;
constexpr unsigned kDlgDrive = 304;
constexpr unsigned kDlgCopyProgress = 305;    // its text is the caption format with the percentage
constexpr unsigned kDlgDeleteProgress = 306;  // likewise
constexpr unsigned kDlgSearch = 307;
constexpr unsigned kDlgConfirm = 309;
constexpr unsigned kDlgPanelSetup = 310;
constexpr unsigned kDlgExit = 311;
constexpr unsigned kDlgQuickSearch = 312;
constexpr unsigned kDlgCopyConfirm = 313;
constexpr unsigned kDlgAttributes = 314;
constexpr unsigned kDlgName = 315;
constexpr unsigned kDlgFilter = 316;
constexpr unsigned kDlgOverwrite = 317;
constexpr unsigned kDlgMakeFileList = 318;
constexpr unsigned kDlgExtract = 319;
constexpr unsigned kDlgPack = 320;
constexpr unsigned kDlgCompare = 322;
constexpr unsigned kDlgInterfacePage = 323;
constexpr unsigned kDlgGeneralPage = 324;
constexpr unsigned kDlgSystemPage = 325;
constexpr unsigned kDlgAppearancePage = 326;
constexpr unsigned kDlgPackersPage = 327;
constexpr unsigned kDlgAssociationsPage = 328;
constexpr unsigned kDlgFavoritesPage = 329;
constexpr unsigned kDlgYesNo = 330;

// Standard dialog buttons; the number is also the dialog result
constexpr unsigned kCtlOk = 1;
constexpr unsigned kCtlCancel = 2;
constexpr unsigned kCtlAbort = 3;
constexpr unsigned kCtlYes = 6;
constexpr unsigned kCtlNo = 7;
constexpr unsigned kCtlClose = 8;
constexpr unsigned kCtlHelp = 9;
constexpr unsigned kCtlApply = 12321;

// Controls shared by several dialogs and pages
constexpr unsigned kCtlBrowse = 1089;      // the small "..." and "Tree" buttons; its text is the tool tip
constexpr unsigned kCtlAddItem = 1044;     // picture button; its text is the tool tip
constexpr unsigned kCtlDeleteItem = 1045;  // likewise
constexpr unsigned kCtlEditItem = 1070;    // likewise
constexpr unsigned kCtlMoveUp = 1072;      // likewise
constexpr unsigned kCtlMoveDown = 1067;    // likewise
constexpr unsigned kCtlItemList = 1071;    // favorites and associations list
constexpr unsigned kCtlRecursive = 1078;
constexpr unsigned kCtlCaseSensitive = 1093;
constexpr unsigned kCtlMatchCase = 1113;
constexpr unsigned kCtlFoldersAlso = 1114;
constexpr unsigned kCtlFindText = 1178;
constexpr unsigned kCtlWholeWord = 1181;
constexpr unsigned kCtlStoreFullPath = 1105;
constexpr unsigned kCtlTargetPath = 1104;  // pack and extract target
constexpr unsigned kCtlQuestion = 1014;    // question text of the confirm and yes/no dialogs

// Controls of the panels and the main window
constexpr unsigned kCtlPanelList = 1071;
constexpr unsigned kCtlCaptionBar = 32989;
constexpr unsigned kCtlCommandLine = 153;
constexpr unsigned kCtlCommandPrompt = 155;

// Controls of the about box
constexpr unsigned kCtlAboutVersion = 1057;
constexpr unsigned kCtlAboutNotice = 1062;
constexpr unsigned kCtlAboutAuthor = 1063;
constexpr unsigned kCtlAboutIcon = 1108;
constexpr unsigned kCtlMailLink = 1126;
constexpr unsigned kCtlHomepageLabel = 1127;
constexpr unsigned kCtlRemarksLabel = 1182;
constexpr unsigned kCtlHomepageLink = 1183;
constexpr unsigned kCtlCheckVersion = 1186;
constexpr unsigned kCtlVersionResult = 1187;
constexpr unsigned kCtlDiscussionLink = 1208;
constexpr unsigned kCtlWebSiteIcon = 1211;
constexpr unsigned kCtlAboutProgramName = 1216;
constexpr unsigned kCtlThanksNames = 1219;
constexpr unsigned kCtlTranslators = 1220;
constexpr unsigned kCtlThanksGroup = 1221;

// Controls of the panel setup dialog
constexpr unsigned kCtlPreviewHeader = 1004;
constexpr unsigned kCtlDescending = 1010;
constexpr unsigned kCtlMask = 1017;
constexpr unsigned kCtlShowItemInfo = 1018;
constexpr unsigned kCtlShowSelectionInfo = 1019;
constexpr unsigned kCtlMaskGroup = 1137;
constexpr unsigned kCtlShowGroup = 1138;
constexpr unsigned kCtlSortGroup = 1150;
constexpr unsigned kCtlColumnsGroup = 1154;
constexpr unsigned kCtlShowDriveInfo = 1161;
constexpr unsigned kCtlColumnList = 1184;
constexpr unsigned kCtlSortList = 1185;

// Controls of the filter, quick search and drive dialogs
constexpr unsigned kCtlMaskCombo = 1088;
constexpr unsigned kCtlExcludeMask = 1118;
constexpr unsigned kCtlQuickSearchText = 1060;
constexpr unsigned kCtlQuickSearchLabel = 1124;
constexpr unsigned kCtlQuickSearchCounter = 1169;
constexpr unsigned kCtlDriveList = 1042;

// Group titles of the Search dialog
constexpr unsigned kCtlSearchFileGroup = 41500;  // group titles, new on this system
constexpr unsigned kCtlSearchTextGroup = 41501;

// Controls of the file operation dialogs
constexpr unsigned kCtlStopButton = 1000;
constexpr unsigned kCtlTitleLine = 1001;   // copy/move dialog
constexpr unsigned kCtlSourceLine = 1001;  // progress window
constexpr unsigned kCtlTargetLine = 1002;
constexpr unsigned kCtlTarget = 1012;
constexpr unsigned kCtlCheckFreeSpace = 1013;
constexpr unsigned kCtlOlder = 1026;
constexpr unsigned kCtlApplyForAll = 1027;
constexpr unsigned kCtlSourceTime = 1050;
constexpr unsigned kCtlProgressAnimation = 1110;
constexpr unsigned kCtlProgressStatus = 1117;
constexpr unsigned kCtlFromLabel = 1162;
constexpr unsigned kCtlToLabel = 1163;
constexpr unsigned kCtlHighlightedPath = 1167;
constexpr unsigned kCtlRemoveReadOnly = 1170;
constexpr unsigned kCtlQuestionIcon = 1192;
constexpr unsigned kCtlSourceIcon = 1193;
constexpr unsigned kCtlRenameButton = 1194;
constexpr unsigned kCtlSourceSize = 1196;
constexpr unsigned kCtlSizeLabel1 = 1197;  // the two labels that show kStrSizeLabel
constexpr unsigned kCtlSizeLabel2 = 1198;
constexpr unsigned kCtlTimeLabel1 = 1199;  // the two labels that show kStrLastModified
constexpr unsigned kCtlTimeLabel2 = 1200;
constexpr unsigned kCtlTargetIcon = 1201;
constexpr unsigned kCtlSourcePath = 1202;
constexpr unsigned kCtlTargetSize = 1203;
constexpr unsigned kCtlTargetTime = 1204;
constexpr unsigned kCtlProgressBar = 154;
constexpr unsigned kCtlMinimize = 1011;
constexpr unsigned kCtlName = 1015;
constexpr unsigned kCtlNamePrompt = 1064;
constexpr unsigned kCtlAttrSystem = 1003;
constexpr unsigned kCtlAttrHidden = 1052;
constexpr unsigned kCtlAttrReadOnly = 1053;
constexpr unsigned kCtlAttrArchive = 1055;

// Controls of the packer page and the pack and extract dialogs
constexpr unsigned kCtlPackerProgram = 1016;
constexpr unsigned kCtlPackerCombo = 1040;
constexpr unsigned kCtlPackWith = 1041;
constexpr unsigned kCtlPackerVolume = 1049;
constexpr unsigned kCtlDefaultPacker = 1056;
constexpr unsigned kCtlCompression = 1088;
constexpr unsigned kCtlExtractPassword = 1090;
constexpr unsigned kCtlPackerAdd = 1091;
constexpr unsigned kCtlSpecial = 1092;
constexpr unsigned kCtlPackerExtract = 1094;
constexpr unsigned kCtlPackerDelete = 1095;
constexpr unsigned kCtlPackerTest = 1096;
constexpr unsigned kCtlPackerExtractWithPath = 1097;
constexpr unsigned kCtlPackerPassword = 1099;  // packer page: the password switch
constexpr unsigned kCtlPassword = 1099;        // pack dialog: the password
constexpr unsigned kCtlPackerListChar = 1100;
constexpr unsigned kCtlPackerSfx = 1101;
constexpr unsigned kCtlExtractWithPath = 1102;
constexpr unsigned kCtlTestOnly = 1103;
constexpr unsigned kCtlMoveFiles = 1106;
constexpr unsigned kCtlPackerMove = 1109;
constexpr unsigned kCtlPackerFast = 1111;
constexpr unsigned kCtlPackerMaximum = 1112;
constexpr unsigned kCtlShortNames = 1115;
constexpr unsigned kCtlPackerSpecial = 1125;
constexpr unsigned kCtlPasswordLabel = 1134;
constexpr unsigned kCtlSfx = 1145;
constexpr unsigned kCtlVolumes = 1146;
constexpr unsigned kCtlSourceAsListFile = 1210;

// Controls of the search, list file and compare dialogs
constexpr unsigned kCtlSearchMask = 1175;
constexpr unsigned kCtlSearchIn = 1177;
constexpr unsigned kCtlStart = 1180;
constexpr unsigned kCtlFindNext = 1214;
constexpr unsigned kCtlListFileName = 1048;
constexpr unsigned kCtlSuffix = 1061;
constexpr unsigned kCtlAppend = 1069;
constexpr unsigned kCtlPrefix = 1120;
constexpr unsigned kCtlShowDuplicates = 1230;
constexpr unsigned kCtlShowBadChars = 1231;
constexpr unsigned kCtlShowAll = 1232;
constexpr unsigned kCtlShowNotExisting = 1233;
constexpr unsigned kCtlProblemList = 1235;
constexpr unsigned kCtlCompareSize = 1005;
constexpr unsigned kCtlCompareModifiedTime = 1006;
constexpr unsigned kCtlCompareAccessTime = 1007;
constexpr unsigned kCtlCompareAttributes = 1008;
constexpr unsigned kCtlCompareCreateTime = 1009;
constexpr unsigned kCtlSelectDifference = 1054;
constexpr unsigned kCtlSelectGroupBox = 1157;
constexpr unsigned kCtlNameWithGroup = 1158;
constexpr unsigned kCtlSelectMatch = 1159;
constexpr unsigned kCtlCompareContent = 1217;

// Controls of the options pages
constexpr unsigned kCtlTextColor = 1020;
constexpr unsigned kCtlBackgroundColor = 1021;
constexpr unsigned kCtlRecycleBin = 1025;
constexpr unsigned kCtlExecutablesFirst = 1028;
constexpr unsigned kCtlArchivesFirst = 1029;
constexpr unsigned kCtlHiddenItems = 1030;
constexpr unsigned kCtlConfirmNonEmptyFolder = 1031;
constexpr unsigned kCtlConfirmReadOnly = 1032;
constexpr unsigned kCtlConfirmSystem = 1033;
constexpr unsigned kCtlConfirmDragDrop = 1034;
constexpr unsigned kCtlIcons = 1035;
constexpr unsigned kCtlOwnIcons = 1036;
constexpr unsigned kCtlAutoHideCommandLine = 1037;
constexpr unsigned kCtlCountFolderSize = 1038;
constexpr unsigned kCtlConfirmOverwrite = 1039;
constexpr unsigned kCtlExplorerDialogs = 1043;
constexpr unsigned kCtlPartsList = 1046;
constexpr unsigned kCtlTypesList = 1047;
constexpr unsigned kCtlClickOpensFolders = 1058;
constexpr unsigned kCtlConfirmExit = 1059;
constexpr unsigned kCtlTempInDriveList = 1065;
constexpr unsigned kCtlTempFolder = 1066;
constexpr unsigned kCtlBold = 1073;
constexpr unsigned kCtlItalic = 1074;
constexpr unsigned kCtlUnderline = 1075;
constexpr unsigned kCtlHighlightFollowsMouse = 1076;
constexpr unsigned kCtlNotOnFloppy = 1077;
constexpr unsigned kCtlBeep = 1079;
constexpr unsigned kCtlProgram = 1080;
constexpr unsigned kCtlSystemDefault = 1081;
constexpr unsigned kCtlOwnDefined = 1082;
constexpr unsigned kCtlBrowseEditor = 1083;
constexpr unsigned kCtlDefaultEditor = 1084;
constexpr unsigned kCtlAssociationTabs = 1085;
constexpr unsigned kCtlDefaultEditorLabel = 1086;
constexpr unsigned kCtlClickOpensFiles = 1087;
constexpr unsigned kCtlMultipleInstances = 1098;
constexpr unsigned kCtlFavoritePath = 1104;
constexpr unsigned kCtlLanguage = 1107;
constexpr unsigned kCtlClearCdReadOnly = 1116;
constexpr unsigned kCtlAutoRefresh = 1119;
constexpr unsigned kCtlPathInCaption = 1123;
constexpr unsigned kCtlSaveWindowPosition = 1168;
constexpr unsigned kCtlSavePalette = 1171;
constexpr unsigned kCtlLoadPalette = 1172;
constexpr unsigned kCtlFontFace = 1173;
constexpr unsigned kCtlLetterOnly = 1188;
constexpr unsigned kCtlCtrlAltLetter = 1189;
constexpr unsigned kCtlOtherLanguages = 1225;

// Status panes of the viewer windows; a pane's number is also its first text, its icon and the
// command that a double click on it sends
constexpr unsigned kPaneWrap = 100;
constexpr unsigned kPaneTextKind = 101;
constexpr unsigned kPaneCaretPosition = 102;
constexpr unsigned kPaneCharSet = 103;
constexpr unsigned kPaneFitToWindow = 104;
constexpr unsigned kPaneZoom = 105;
constexpr unsigned kPanePlaying = 106;
constexpr unsigned kPanePictureSize = 107;
constexpr unsigned kPaneAutoScroll = 108;
constexpr unsigned kPaneAutoReload = 109;
constexpr unsigned kPaneCheckChanges = 110;

// The AVI player's clip control
constexpr unsigned kCtlAviClip = 159;

// Icons
constexpr unsigned kIconProgram = 99;
constexpr unsigned kIconWebSite = 120;
constexpr unsigned kIconSelectedOverlay = 121;
constexpr unsigned kIconSystemOverlay = 122;
constexpr unsigned kIconBrowse = 123;
constexpr unsigned kIconDeleteItemPressed = 125;
constexpr unsigned kIconAddItemPressed = 127;
constexpr unsigned kIconUnknownItem = 129;  // an item the shell has no icon for
constexpr unsigned kIconCompressedDrive = 131;
constexpr unsigned kIconTempFolder = 132;
constexpr unsigned kIconArchive = 133;
constexpr unsigned kIconParentFolder = 134;
constexpr unsigned kIconDeleteItem = 138;
constexpr unsigned kIconAddItem = 139;
constexpr unsigned kIconBold = 140;
constexpr unsigned kIconItalic = 141;
constexpr unsigned kIconUnderline = 142;
constexpr unsigned kIconStop = 144;
constexpr unsigned kIconEditItem = 145;
constexpr unsigned kIconGoRoot = 146;
constexpr unsigned kIconGoUp = 147;
constexpr unsigned kIconCloseResultView = 148;
constexpr unsigned kIconSaveResult = 149;
constexpr unsigned kIconOpenContainingFolder = 150;
constexpr unsigned kIconNewFolderButton = 215;
constexpr unsigned kIconListDuplicate = 224;
constexpr unsigned kIconListProblem = 225;

// The program's own small image list, in order; 0 marks the shell's CD-ROM drive icon
inline constexpr unsigned kSmallImageIcons[] = {128, 134, 129, 121, 122, 0,   131, 132, 133,
                                                134, 143, 144, 146, 147, 148, 149, 150, 221};

// Bitmaps and animations
constexpr unsigned kBmpToolBar = 99;
constexpr unsigned kBmpSplash = 116;
constexpr unsigned kBmpButtonBar = 214;
constexpr unsigned kAviFileOperation = 151;

// The pop-up menus of menu 99: a language file names their texts under these numbers in [menu.99]
constexpr unsigned kPopupFile = 40500;
constexpr unsigned kPopupNew = 40501;
constexpr unsigned kPopupClipboard = 40502;
constexpr unsigned kPopupCommands = 40503;
constexpr unsigned kPopupShow = 40504;
constexpr unsigned kPopupViewHistory = 40505;
constexpr unsigned kPopupEditHistory = 40506;
constexpr unsigned kPopupFavorites = 40507;
constexpr unsigned kPopupLeft = 40508;
constexpr unsigned kPopupRight = 40509;
constexpr unsigned kPopupHelp = 40510;

// Texts of the main window added on Linux
constexpr unsigned kStrNotAvailable = 40520;  // prompt and tip of a command this version does not have
constexpr unsigned kStrHelpTitle = 40521;     // caption of the help window

}  // namespace tp::ids
