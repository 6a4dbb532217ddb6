; The Windows installer: a per-user install that needs no administrator,
; with a Start-menu shortcut, Velmor under "Open with" for pictures and text
; files (never as their default program), an entry in "Apps & features", and
; an uninstaller that takes all of it away again. /S installs or uninstalls
; silently.
;
; scripts/package-windows builds it with:
;   VERSION  the program's version, four numbers (1.0.2.0)
;   STAGE    the folder holding the files to install
;   ICON     the program's icon (.ico)
;   OUTFILE  the installer to write
;   WINDOW   defined when velmor.exe is among the files

; 64-bit and Unicode: the installer runs where only 64-bit programs do.
Target amd64-unicode
SetCompressor /SOLID lzma

!define APP "Velmor"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP}"
!define CLASSES "Software\Classes"
!define PROGID "Velmor.File"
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

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!ifdef WINDOW
  !define MUI_FINISHPAGE_RUN "$INSTDIR\velmor.exe"
  !insertmacro MUI_PAGE_FINISH
!endif
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The user's language where there is a choice, as the programs do.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${APP} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${APP}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" ""

; Explorer reads file associations once; tell it they changed.
!macro AssociationsChanged
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'  ; SHCNE_ASSOCCHANGED
!macroend

Section
  SetOutPath "$INSTDIR"
  File "${STAGE}\velmor-cli.exe"
!ifdef WINDOW
  File "${STAGE}\velmor.exe"
!endif
  File "${STAGE}\README.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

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
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${MAIN_EXE},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Delete "$INSTDIR\velmor.exe"
  Delete "$INSTDIR\velmor-cli.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\uninstall.exe"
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
