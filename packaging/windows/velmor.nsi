; The Windows installer: a per-user install that needs no administrator,
; with a Start-menu shortcut, Velmor under "Open with" for pictures and text
; files (never as their default program), an entry in "Apps & features", and
; an uninstaller that takes all of it away again. /S installs or uninstalls
; silently.
;
;
; It is made in two steps. First the uninstaller (packaging/windows/
; CMakeLists.txt), with
;   UNINSTALLER  where to write it; the installer made meanwhile is not used
; and built into uninstall.exe, which runs it from a temporary copy and
; waits for it (packaging/windows/uninstall.cpp). Then the installer
; (scripts/package-windows), with
;   STAGE      the folder holding the files to install
;   UNINSTALL  that uninstall.exe
;   WINDOW     defined when velmor.exe is among the files
; Both with
;   VERSION  the program's version, four numbers (1.0.2.0)
;   ICON     the program's icon (.ico)
;   PICTURE  the picture of the Welcome and Finish pages (164 x 314 .bmp)
;   OUTFILE  the installer to write

; 64-bit and Unicode: the installer runs where only 64-bit programs do.
Target amd64-unicode
SetCompressor /SOLID lzma

!define APP "Velmor"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"
!define CLASSES "Software\Classes"
!define PROGID "Velmor.File"
!define PUBLISHER "The Velmor maintainers"
!ifdef WINDOW
  !define MAIN_EXE "velmor.exe"
!else
  !define MAIN_EXE "velmor-cli.exe"
!endif

Name "${APP}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${APP}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ManifestDPIAware true
; Our name and version at the foot of every page, in place of NSIS's own.
BrandingText "${APP} ${VERSION}"
; A file that cannot be written (a program started meanwhile) ends the
; install with an error; it is never skipped, which would keep the old one.
AllowSkipFiles off

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEFINISHPAGE_BITMAP "${PICTURE}"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "${PICTURE}"
!ifdef UNINSTALLER
  ; Leaving the confirmation: a Velmor running from the folder is closed first.
  !define MUI_PAGE_CUSTOMFUNCTION_LEAVE un.AskToCloseRunningCopy
  !insertmacro MUI_UNPAGE_CONFIRM
  !insertmacro MUI_UNPAGE_INSTFILES
  !insertmacro MUI_UNPAGE_FINISH
!else
  !insertmacro MUI_PAGE_WELCOME
  ; Leaving the folder page: a Velmor running from that folder is closed first.
  !define MUI_PAGE_CUSTOMFUNCTION_LEAVE AskToCloseRunningCopy
  !insertmacro MUI_PAGE_DIRECTORY
  !insertmacro MUI_PAGE_INSTFILES
  !ifdef WINDOW
    !define MUI_FINISHPAGE_RUN "$INSTDIR\velmor.exe"
  !endif
  !insertmacro MUI_PAGE_FINISH
!endif
; The user's language where there is a choice, as the programs do.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${APP} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${APP}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" ""

LangString RunningCopy ${LANG_ENGLISH} "Velmor is running from $INSTDIR ($R0).$\r$\n$\r$\nClose it, then choose Retry. Cancel leaves the installed Velmor as it is."
LangString RunningCopy ${LANG_JAPANESE} "Velmor が $INSTDIR から実行中です ($R0)。$\r$\n$\r$\nVelmor を閉じてから「再試行」を選んでください。「キャンセル」を選ぶと、インストール済みの Velmor はそのままです。"
!ifdef UNINSTALLER
LangString NotRemoved ${LANG_ENGLISH} "$R0 in $INSTDIR could not be removed: it is in use. Close Velmor, then uninstall it again."
LangString NotRemoved ${LANG_JAPANESE} "$INSTDIR の $R0 を削除できませんでした (使用中です)。Velmor を閉じてから、もう一度アンインストールしてください。"
LangString UninstallerLeft ${LANG_ENGLISH} "Velmor is removed, but for uninstall.exe in $INSTDIR, which is in use until this uninstaller ends: delete that folder afterwards."
LangString UninstallerLeft ${LANG_JAPANESE} "Velmor を削除しましたが、$INSTDIR の uninstall.exe はこのアンインストーラーが終わるまで使用中のため残ります。終了後にそのフォルダーを削除してください。"
!endif

; A running copy of the installed programs, found by its file: Windows lets
; no one write to a running program's file. This finds any version, an older
; one included, and a velmor-cli run by a script as well as the window.
; ProgramRuns takes a program's file name from the stack and leaves it in
; $R0 when that program of $INSTDIR is running.
!macro RunningCopyFunctions UN
Function ${UN}ProgramRuns
  Exch $1
  Push $0
  Push $2
  ; GENERIC_WRITE, no sharing, OPEN_EXISTING
  System::Call 'kernel32::CreateFileW(w "$INSTDIR\$1", i 0x40000000, i 0, p 0, i 3, i 0x80, p 0) p .r0 ?e'
  Pop $2
  ${If} $0 P<> -1
    System::Call 'kernel32::CloseHandle(p r0)'
  ${ElseIf} $2 = 32     ; ERROR_SHARING_VIOLATION
  ${OrIf} $2 = 33       ; ERROR_LOCK_VIOLATION
    StrCpy $R0 $1
  ${EndIf}
  Pop $2
  Pop $0
  Pop $1
FunctionEnd

; Leaves in $R0 the name of a program of $INSTDIR that is running, or "".
Function ${UN}FindRunningCopy
  StrCpy $R0 ""
  Push "velmor.exe"
  Call ${UN}ProgramRuns
  ${If} $R0 == ""
    Push "velmor-cli.exe"
    Call ${UN}ProgramRuns
  ${EndIf}
FunctionEnd

; Until no program of $INSTDIR runs: asks to close it (Retry, Cancel), or,
; silently, waits up to ten seconds for it to end. Leaves "" in $R0 when
; none runs any more, else the name of the one still running.
Function ${UN}WaitForRunningCopy
  Push $0
  StrCpy $0 0
  ${Do}
    Call ${UN}FindRunningCopy
    ${IfThen} $R0 == "" ${|} ${ExitDo} ${|}
    ${If} ${Silent}
      ${IfThen} $0 >= 20 ${|} ${ExitDo} ${|}
      Sleep 500
      IntOp $0 $0 + 1
    ${ElseIf} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(RunningCopy)" IDCANCEL`
      ${ExitDo}
    ${EndIf}
  ${Loop}
  Pop $0
FunctionEnd

; The folder or confirmation page's leave: Cancel stays on the page.
Function ${UN}AskToCloseRunningCopy
  Push $R0
  Call ${UN}WaitForRunningCopy
  ${If} $R0 != ""
    Pop $R0
    Abort
  ${EndIf}
  Pop $R0
FunctionEnd
!macroend
!ifdef UNINSTALLER
  !insertmacro RunningCopyFunctions "un."
!else
  !insertmacro RunningCopyFunctions ""
!endif

; Explorer reads file associations once; tell it they changed.
!macro AssociationsChanged
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'  ; SHCNE_ASSOCCHANGED
!macroend

!ifdef UNINSTALLER
; makensis hands the uninstaller over once made.
!uninstfinalize 'cp "%1" "${UNINSTALLER}"'
Section
  WriteUninstaller "$EXEDIR\uninstall.exe"
SectionEnd
!else
Section
  ; Nothing is replaced while a program of the installation runs: a silent
  ; install that cannot wait for it fails (exit code 2) and leaves the
  ; installed version whole.
  Call WaitForRunningCopy
  ${If} $R0 != ""
    SetErrorLevel 2
    Abort
  ${EndIf}
  SetOutPath "$INSTDIR"
  ; The window first: the program most likely to be started meanwhile, so
  ; that a failure leaves the others as they were.
!ifdef WINDOW
  File "${STAGE}\velmor.exe"
!endif
  File "${STAGE}\velmor-cli.exe"
  File "${STAGE}\README.txt"
  File "/oname=uninstall.exe" "${UNINSTALL}"

!ifdef WINDOW
  CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\velmor.exe" "" "$INSTDIR\velmor.exe" 0 \
    SW_SHOWNORMAL "" "Tamagotchi item renamer"

  ; "Open with": the program by its file name, the types it opens, and a
  ; ProgID those types list among their other programs. Only the lists are
  ; added to; the default program of each type stays what it was.
  WriteRegStr HKCU "${CLASSES}\Applications\velmor.exe" "FriendlyAppName" "${APP}"
  WriteRegStr HKCU "${CLASSES}\Applications\velmor.exe\DefaultIcon" "" "$INSTDIR\velmor.exe,0"
  WriteRegStr HKCU "${CLASSES}\Applications\velmor.exe\shell\open\command" "" '"$INSTDIR\velmor.exe" "%1"'
  WriteRegStr HKCU "${CLASSES}\${PROGID}" "" "${APP}"
  WriteRegStr HKCU "${CLASSES}\${PROGID}" "FriendlyTypeName" "${APP}"
  WriteRegStr HKCU "${CLASSES}\${PROGID}\DefaultIcon" "" "$INSTDIR\velmor.exe,0"
  WriteRegStr HKCU "${CLASSES}\${PROGID}\shell\open\command" "" '"$INSTDIR\velmor.exe" "%1"'
  !macro OpenWith TYPE
    WriteRegStr HKCU "${CLASSES}\Applications\velmor.exe\SupportedTypes" "${TYPE}" ""
    WriteRegNone HKCU "${CLASSES}\${TYPE}\OpenWithProgids" "${PROGID}"
  !macroend
  !insertmacro OpenWith ".jpg"
  !insertmacro OpenWith ".jpeg"
  !insertmacro OpenWith ".txt"
  !insertmacro AssociationsChanged
!endif

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${MAIN_EXE},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd
!endif

!ifdef UNINSTALLER
Section "Uninstall"
  ; Nothing is removed while a program of the installation runs: a silent
  ; uninstall that cannot wait for it fails (exit code 2) with every file
  ; and entry in place.
  Call un.WaitForRunningCopy
  ${If} $R0 != ""
    SetErrorLevel 2
    Abort
  ${EndIf}
  Delete "$INSTDIR\velmor.exe"
  Delete "$INSTDIR\velmor-cli.exe"
  ; One started meanwhile keeps its file: the entry stays, to uninstall
  ; again once it is closed.
  StrCpy $R0 ""
  ${If} ${FileExists} "$INSTDIR\velmor.exe"
    StrCpy $R0 "velmor.exe"
  ${ElseIf} ${FileExists} "$INSTDIR\velmor-cli.exe"
    StrCpy $R0 "velmor-cli.exe"
  ${EndIf}
  ${If} $R0 != ""
    MessageBox MB_OK|MB_ICONSTOP "$(NotRemoved)" /SD IDOK
    SetErrorLevel 2
    Abort
  ${EndIf}
  Delete "$INSTDIR\README.txt"
  ; uninstall.exe is waiting for this uninstaller to end; Windows does not
  ; delete a running program's file, but does move it: out of the folder,
  ; into a temporary file, which is the temporary folder's to clear.
  Delete "$INSTDIR\uninstall.exe"
  ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    System::Call 'kernel32::GetTempFileNameW(w "$TEMP", w "vel", i 0, w .r0) i .r1'
    ${If} $1 <> 0
      System::Call 'kernel32::MoveFileExW(w "$INSTDIR\uninstall.exe", w r0, i 1) i .r1'  ; MOVEFILE_REPLACE_EXISTING
      ${IfThen} $1 = 0 ${|} Delete $0 ${|}
    ${EndIf}
  ${EndIf}
  ; Where it could not be moved (%TEMP% on another drive), the rest still
  ; goes, but the uninstall says so and does not end as a success.
  ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    MessageBox MB_OK|MB_ICONEXCLAMATION "$(UninstallerLeft)" /SD IDOK
    SetErrorLevel 2
  ${EndIf}
  ; Only if empty: files the user put there stay, and so does their folder;
  ; so does the folder of per-user programs while any other is in it.
  RMDir "$INSTDIR"
  RMDir "$LOCALAPPDATA\Programs"

  Delete "$SMPROGRAMS\${APP}.lnk"

  DeleteRegKey HKCU "${CLASSES}\Applications\velmor.exe"
  DeleteRegKey HKCU "${CLASSES}\${PROGID}"
  ; A type's keys go only when nothing else is left in them: other programs'
  ; entries and the user's default program stay.
  !macro NoLongerOpenWith TYPE
    DeleteRegValue HKCU "${CLASSES}\${TYPE}\OpenWithProgids" "${PROGID}"
    DeleteRegKey /ifempty HKCU "${CLASSES}\${TYPE}\OpenWithProgids"
    DeleteRegKey /ifempty HKCU "${CLASSES}\${TYPE}"
  !macroend
  !insertmacro NoLongerOpenWith ".jpg"
  !insertmacro NoLongerOpenWith ".jpeg"
  !insertmacro NoLongerOpenWith ".txt"
  !insertmacro AssociationsChanged

  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
!endif
