<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>Texts</name>
    <message id="NotAnItemFile">
        <source>File is not a Tamago file.</source>
        <translation>たまごっちのファイルではありません。</translation>
    </message>
    <message id="IllegalName">
        <source>Item name contains illegal characters.</source>
        <translation>アイテム名に使えない文字が含まれています。</translation>
    </message>
    <message id="SerialNotANumber">
        <source>Serial must be a number: decimal, or hexadecimal after $, x or 0x.</source>
        <translation>シリアルは数値で入力してください。10進数か、$、x、0x に続く16進数です。</translation>
    </message>
    <message id="Renamed">
        <source>Item renamed successfully.</source>
        <translation>アイテム名を変更しました。</translation>
    </message>
    <message id="UnsavedChanges">
        <source>Item name was changed. Do you want to save?</source>
        <translation>アイテム名が変更されています。保存しますか？</translation>
    </message>
    <message id="ReloadChangedFile">
        <source>Reload reads it again and loses your edits. Save over it puts your edits into the file as it is now; what you did not edit keeps the other program&apos;s change. Cancel keeps your edits on screen, unsaved.</source>
        <translation>「読み込み直す」を選ぶと、ファイルを読み込み直し、編集内容は破棄されます。「上書き保存」を選ぶと、今のファイルに編集内容を書き込みます。編集していない項目はほかのプログラムの変更のままです。「キャンセル」を選ぶと、編集内容は保存されずに画面に残ります。</translation>
    </message>
    <message id="ReloadChangedFileByPicking">
        <source>The browser lets the page read only the file as it was when it was opened: Reload and Save over it ask you to pick it again. Reload then reads it and loses your edits; Save over it puts your edits into it, and what you did not edit keeps the other program&apos;s change. Cancel keeps your edits on screen, unsaved.</source>
        <translation>ブラウザーは、開いたときのままのファイルしかページに読ませません。「読み込み直す」と「上書き保存」では、ファイルをもう一度選んでください。「読み込み直す」はそのファイルを読み込み、編集内容は破棄されます。「上書き保存」はそのファイルに編集内容を書き込み、編集していない項目はほかのプログラムの変更のままです。「キャンセル」を選ぶと、編集内容は保存されずに画面に残ります。</translation>
    </message>
    <message id="LanguageFixed">
        <source>The language of this item cannot be changed.</source>
        <translation>このアイテムの言語は変更できません。</translation>
    </message>
    <message id="FileNotFound">
        <source>File not found.</source>
        <translation>ファイルが見つかりません。</translation>
    </message>
    <message id="FileAccessDenied">
        <source>File access denied.</source>
        <translation>ファイルへのアクセスが拒否されました。</translation>
    </message>
    <message id="DiskFull">
        <source>Disk full.</source>
        <translation>ディスクの空きがありません。</translation>
    </message>
    <message id="ReadBeyondEnd">
        <source>Read beyond end of file.</source>
        <translation>ファイルの終わりを越えて読もうとしました。</translation>
    </message>
    <message id="FileChanged">
        <source>The file has changed since it was opened.</source>
        <translation>ファイルは開いた後に変更されています。</translation>
    </message>
    <message id="FileInUse">
        <source>The file is in use by another program.</source>
        <translation>ファイルは他のプログラムが使用中です。</translation>
    </message>
    <message id="PathIsAFolder">
        <source>The path is a folder, not a file.</source>
        <translation>このパスはファイルではなくフォルダーです。</translation>
    </message>
    <message id="NotARegularFile">
        <source>The path is not a regular file.</source>
        <translation>このパスは通常のファイルではありません。</translation>
    </message>
    <message id="IoError">
        <source>I/O error %1.</source>
        <translation>入出力エラー %1。</translation>
    </message>
    <message id="ErrorCaption">
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message id="InformationCaption">
        <source>Information</source>
        <translation>お知らせ</translation>
    </message>
    <message id="WarningCaption">
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message id="OpenFileTitle">
        <source>Open file</source>
        <translation>ファイルを開く</translation>
    </message>
    <message id="ItemFilesFilter">
        <source>JPEG images;TXT files</source>
        <translation>JPEG 画像・テキストファイル</translation>
    </message>
    <message id="AllFilesFilter">
        <source>All files</source>
        <translation>すべてのファイル</translation>
    </message>
    <message id="Opening">
        <source>Opening %1…</source>
        <translation>%1 を開いています…</translation>
    </message>
    <message id="Cancel">
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message id="OpenButton">
        <source>&amp;Open</source>
        <translation>開く(&amp;O)</translation>
    </message>
    <message id="FolderLabel">
        <source>Folder :</source>
        <translation>フォルダー：</translation>
    </message>
    <message id="FileNameLabel">
        <source>File &amp;name :</source>
        <translation>ファイル名(&amp;N)：</translation>
    </message>
    <message id="FileTypeLabel">
        <source>Files of &amp;type :</source>
        <translation>ファイルの種類(&amp;T)：</translation>
    </message>
    <message id="UpButton">
        <source>&amp;Up</source>
        <translation>上へ(&amp;U)</translation>
    </message>
    <message id="UpName">
        <source>Parent folder</source>
        <translation>親フォルダー</translation>
    </message>
    <message id="FilesName">
        <source>Files</source>
        <translation>ファイル</translation>
    </message>
    <message id="FileNameName">
        <source>File name</source>
        <translation>ファイル名</translation>
    </message>
    <message id="FileTypeName">
        <source>Files of type</source>
        <translation>ファイルの種類</translation>
    </message>
    <message id="FolderEntryDescription">
        <source>Folder</source>
        <translation>フォルダー</translation>
    </message>
    <message id="FolderUnreadable">
        <source>This folder cannot be read.</source>
        <translation>このフォルダーは読めません。</translation>
    </message>
    <message id="NameNotFound">
        <source>“%1” was not found. Check the name and try again.</source>
        <translation>「%1」が見つかりません。名前を確かめて、もう一度入力してください。</translation>
    </message>
    <message id="NameLabel">
        <source>Item name :</source>
        <translation>アイテム名：</translation>
    </message>
    <message id="CharacterLabel">
        <source>Character :</source>
        <translation>文字：</translation>
    </message>
    <message id="SerialLabel">
        <source>Serial :</source>
        <translation>シリアル：</translation>
    </message>
    <message id="ReadingLabel">
        <source>Reading :</source>
        <translation>読み：</translation>
    </message>
    <message id="TranslateButton">
        <source>&amp;Google translate</source>
        <translation>Google 翻訳(&amp;G)</translation>
    </message>
    <message id="RestoreButton">
        <source>&amp;Restore</source>
        <translation>復元(&amp;R)</translation>
    </message>
    <message id="SaveButton">
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message id="FileMenu">
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message id="OpenMenuItem">
        <source>&amp;Open</source>
        <translation>開く(&amp;O)</translation>
    </message>
    <message id="ExitMenuItem">
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message id="OptionsMenu">
        <source>&amp;Options</source>
        <translation>オプション(&amp;O)</translation>
    </message>
    <message id="JapaneseMenuItem">
        <source>&amp;Japanese Tamagotchi</source>
        <translation>日本語版たまごっち(&amp;J)</translation>
    </message>
    <message id="EnglishMenuItem">
        <source>&amp;English Tamagotchi On</source>
        <translation>英語版たまごっち(&amp;E)</translation>
    </message>
    <message id="ForceMaxNameLengthMenuItem">
        <source>&amp;Force max name length</source>
        <translation>名前の最大文字数を強制(&amp;F)</translation>
    </message>
    <message id="RomajiInputMenuItem">
        <source>&amp;Romaji input</source>
        <translation>ローマ字入力(&amp;R)</translation>
    </message>
    <message id="KatakanaMenuItem">
        <source>To &amp;katakana</source>
        <translation>カタカナに変換(&amp;K)</translation>
    </message>
    <message id="HiraganaMenuItem">
        <source>To &amp;hiragana</source>
        <translation>ひらがなに変換(&amp;H)</translation>
    </message>
    <message id="SpaceCharacter">
        <source>Space</source>
        <translation>スペース</translation>
    </message>
    <message id="NameName">
        <source>Item name</source>
        <translation>アイテム名</translation>
    </message>
    <message id="NameDescription">
        <source>The item&apos;s name, as the toy shows it</source>
        <translation>アイテムの名前（おもちゃに表示されるとおり）</translation>
    </message>
    <message id="TranslateName">
        <source>Google translate</source>
        <translation>Google 翻訳</translation>
    </message>
    <message id="TranslateDescription">
        <source>Opens a Japanese-to-English translation of the name in your web browser</source>
        <translation>名前の日本語から英語への翻訳をウェブブラウザーで開きます</translation>
    </message>
    <message id="CharacterName">
        <source>Character</source>
        <translation>文字</translation>
    </message>
    <message id="CharacterDescription">
        <source>Puts the chosen character into the name, just after the caret</source>
        <translation>選んだ文字を名前のカーソルのすぐ後ろに入れます</translation>
    </message>
    <message id="RestoreName">
        <source>Restore</source>
        <translation>復元</translation>
    </message>
    <message id="RestoreDescription">
        <source>Brings back the name, serial and language read from the file</source>
        <translation>ファイルから読み込んだ名前・シリアル・言語に戻します</translation>
    </message>
    <message id="SaveName">
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message id="SaveDescription">
        <source>Writes the name, serial and language into the file</source>
        <translation>名前・シリアル・言語をファイルに書き込みます</translation>
    </message>
    <message id="SerialName">
        <source>Serial</source>
        <translation>シリアル</translation>
    </message>
    <message id="SerialDescription">
        <source>The item&apos;s serial: decimal, or hexadecimal after $, x or 0x</source>
        <translation>アイテムのシリアル：10進数か、$、x、0x に続く16進数</translation>
    </message>
    <message id="SupportName">
        <source>Support</source>
        <translation>サポート</translation>
    </message>
    <message id="SupportDescription">
        <source>Opens the support page in your web browser</source>
        <translation>サポートページをウェブブラウザーで開きます</translation>
    </message>
    <message id="SerialOutOfRange">
        <source>Serial must be between 0 and 65535.</source>
        <translation>シリアルは 0 から 65535 までの数値で入力してください。</translation>
    </message>
    <message id="NameCut">
        <source>The name was cut to %1 characters: %2.</source>
        <translation>名前は %1 文字に切り詰められました：%2。</translation>
    </message>
    <message id="NameCutToOne">
        <source>The name was cut to 1 character: %2.</source>
        <translation>名前は 1 文字に切り詰められました：%2。</translation>
    </message>
    <message id="NameCutToNothing">
        <source>The name was cut to 0 characters.</source>
        <translation>名前は 0 文字に切り詰められました。</translation>
    </message>
    <message id="RecordTooShort">
        <source>This item cannot be saved: its record is too short, and its checksum would overwrite the item&apos;s format.</source>
        <translation>このアイテムは保存できません。レコードが短すぎるため、チェックサムがアイテムの形式を上書きしてしまいます。</translation>
    </message>
    <message id="PathTooLong">
        <source>The path is too long.</source>
        <translation>パスが長すぎます。</translation>
    </message>
    <message id="SymbolicLinkLoop">
        <source>Too many levels of symbolic links.</source>
        <translation>シンボリックリンクの階層が多すぎます。</translation>
    </message>
    <message id="TooManyOpenFiles">
        <source>Too many files are open.</source>
        <translation>開いているファイルが多すぎます。</translation>
    </message>
    <message id="NotEnoughMemory">
        <source>Not enough memory.</source>
        <translation>メモリが足りません。</translation>
    </message>
    <message id="FileTooLarge">
        <source>The file reaches past the file size limit set for this program (ulimit -f).</source>
        <translation>ファイルが、このプログラムに設定されたファイルサイズの上限 (ulimit -f) を超えています。</translation>
    </message>
    <message id="WrittenNotConfirmed">
        <source>The new record was written, but the system did not confirm that it reached the disk. Save again to make sure.</source>
        <translation>新しいレコードは書き込みましたが、ディスクに届いたことをシステムが確認できませんでした。確実にするには、もう一度保存してください。</translation>
    </message>
    <message id="BrowserRefused">
        <source>The browser could not read or write the file.</source>
        <translation>ブラウザーがファイルを読み書きできませんでした。</translation>
    </message>
    <message id="ReloadAnswer">
        <source>&amp;Reload</source>
        <translation>読み込み直す(&amp;R)</translation>
    </message>
    <message id="SaveOverAnswer">
        <source>&amp;Save over it</source>
        <translation>上書き保存(&amp;S)</translation>
    </message>
    <message id="OkButton">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="YesButton">
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message id="NoButton">
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message id="ShareCommand">
        <source>Share</source>
        <translation>共有</translation>
    </message>
    <message id="UndoCommand">
        <source>Undo</source>
        <translation>取り消し</translation>
    </message>
    <message id="PageLanguageLabel">
        <source>Page language</source>
        <translation>ページの言語</translation>
    </message>
    <message id="DropHint">
        <source>Drop an item&apos;s picture or text file anywhere on this page, or paste one.</source>
        <translation>アイテムの画像かテキストファイルを、このページのどこかにドロップするか貼り付けてください。</translation>
    </message>
    <message id="PageDescription">
        <source>Renames the items of a Tamagotchi in their picture or text file, on your device: the file never leaves it.</source>
        <translation>たまごっちのアイテムの名前を、その画像やテキストファイルのまま、この端末の中で変更します。ファイルが端末の外に出ることはありません。</translation>
    </message>
    <message id="VersionLabel">
        <source>Version %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message id="FileShownLabel">
        <source>File :</source>
        <translation>ファイル :</translation>
    </message>
    <message id="FurtherFilesLabel">
        <source>Also given, each opened when chosen :</source>
        <translation>ほかのファイル（選ぶと開きます） :</translation>
    </message>
    <message id="UpdateInstalled">
        <source>A new version of Velmor has been installed. Reload the page to use it.</source>
        <translation>Velmor の新しいバージョンがインストールされました。使うにはページを再読み込みしてください。</translation>
    </message>
    <message id="UpdateReload">
        <source>Reload</source>
        <translation>再読み込み</translation>
    </message>
    <message id="EngineMissing">
        <source>Velmor&apos;s engine (velmor-engine.wasm) could not be loaded, so no file can be opened. Check the connection and reload the page; if it still fails, the site is missing a file: tell whoever hosts it.</source>
        <translation>Velmor のエンジン（velmor-engine.wasm）を読み込めなかったため、ファイルを開けません。接続を確かめてページを再読み込みしてください。それでもだめなら、サイトのファイルが欠けています。サイトの管理者に知らせてください。</translation>
    </message>
    <message id="EngineBroken">
        <source>Velmor&apos;s engine (velmor-engine.wasm) is damaged or this browser cannot run it, so no file can be opened. Reload the page; if it still fails, update the browser, or tell whoever hosts the site.</source>
        <translation>Velmor のエンジン（velmor-engine.wasm）が壊れているか、このブラウザーでは動かないため、ファイルを開けません。ページを再読み込みしてください。それでもだめなら、ブラウザーを更新するか、サイトの管理者に知らせてください。</translation>
    </message>
    <message id="RenamedAsDownload">
        <source>The renamed copy was offered as a download named %1; the file you opened is unchanged. Put the download in its place (the browser may have added a number to its name).</source>
        <translation>名前を変えたコピーを %1 という名前のダウンロードとして渡しました。開いたファイルは変わっていません。ダウンロードしたファイルで置き換えてください（ブラウザーが名前に番号を付けていることがあります）。</translation>
    </message>
</context>
</TS>
