<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>Message</name>
    <message>
        <source>File is not a Tamago file.</source>
        <translation>たまごっちのファイルではありません。</translation>
    </message>
    <message>
        <source>Item name contains illegal characters.</source>
        <translation>アイテム名に使えない文字が含まれています。</translation>
    </message>
    <message>
        <source>Item renamed successfully.</source>
        <translation>アイテム名を変更しました。</translation>
    </message>
    <message>
        <source>Item name was changed. Do you want to save?</source>
        <translation>アイテム名が変更されています。保存しますか？</translation>
    </message>
    <message>
        <source>The file is in use by another program.</source>
        <translation>ファイルは他のプログラムが使用中です。</translation>
    </message>
    <message>
        <source>The path is a folder, not a file.</source>
        <translation>このパスはファイルではなくフォルダーです。</translation>
    </message>
    <message>
        <source>The path is not a regular file.</source>
        <translation>このパスは通常のファイルではありません。</translation>
    </message>
    <message>
        <source>The path is too long.</source>
        <translation>パスが長すぎます。</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links.</source>
        <translation>シンボリックリンクの階層が多すぎます。</translation>
    </message>
    <message>
        <source>Too many files are open.</source>
        <translation>開いているファイルが多すぎます。</translation>
    </message>
    <message>
        <source>Not enough memory.</source>
        <translation>メモリが足りません。</translation>
    </message>
    <message>
        <source>File not found.</source>
        <translation>ファイルが見つかりません。</translation>
    </message>
    <message>
        <source>File access denied.</source>
        <translation>ファイルへのアクセスが拒否されました。</translation>
    </message>
    <message>
        <source>Disk full.</source>
        <translation>ディスクの空きがありません。</translation>
    </message>
    <message>
        <source>Read beyond end of file.</source>
        <translation>ファイルの終わりを越えて読もうとしました。</translation>
    </message>
    <message>
        <source>The file has changed since it was opened.</source>
        <translation>ファイルは開いた後に変更されています。</translation>
    </message>
    <message>
        <source>I/O error %1.</source>
        <translation>入出力エラー %1。</translation>
    </message>
    <message>
        <source>Reload the file and lose your edits, or save your edits over the other program&apos;s change? Cancel keeps your edits on screen.</source>
        <translation>ファイルを読み込み直して編集内容を破棄しますか？それとも、ほかのプログラムの変更の上に編集内容を保存しますか？「キャンセル」を選ぶと、編集内容は画面に残ります。</translation>
    </message>
    <message>
        <source>&amp;Reload</source>
        <translation>読み込み直す(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Save over it</source>
        <translation>上書き保存(&amp;S)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Serial must be between 0 and 65535.</source>
        <translation>シリアルは 0 から 65535 までの数値で入力してください。</translation>
    </message>
    <message>
        <source>Serial must be a number: decimal, or hexadecimal after $, x or 0x.</source>
        <translation>シリアルは数値で入力してください。10進数か、$、x、0x に続く16進数です。</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>お知らせ</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
</context>
<context>
    <name>OpenProgressDialog</name>
    <message>
        <source>Opening %1…</source>
        <translation>%1 を開いています…</translation>
    </message>
</context>
<context>
    <name>velmor::MainWindow</name>
    <message>
        <source>Open file</source>
        <translation>ファイルを開く</translation>
    </message>
    <message>
        <source>JPEG images;TXT files (*.jpg *.txt)</source>
        <translation>JPEG 画像・テキストファイル (*.jpg *.txt)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
    <message>
        <source>Item name :</source>
        <translation>アイテム名：</translation>
    </message>
    <message>
        <source>&amp;Google translate</source>
        <translation>Google 翻訳(&amp;G)</translation>
    </message>
    <message>
        <source>Character :</source>
        <translation>文字：</translation>
    </message>
    <message>
        <source>&amp;Restore</source>
        <translation>元に戻す(&amp;R)</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>保存(&amp;S)</translation>
    </message>
    <message>
        <source>Serial :</source>
        <translation>シリアル：</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>ファイル(&amp;F)</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>開く(&amp;O)</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>終了(&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>オプション(&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Japanese Tamagotchi</source>
        <translation>日本語版たまごっち(&amp;J)</translation>
    </message>
    <message>
        <source>&amp;English Tamagotchi On</source>
        <translation>英語版たまごっち(&amp;E)</translation>
    </message>
    <message>
        <source>&amp;Romaji input</source>
        <translation>ローマ字入力(&amp;R)</translation>
    </message>
    <message>
        <source>Reading :</source>
        <translation>読み：</translation>
    </message>
    <message>
        <source>&amp;Force max name length</source>
        <translation>名前の最大文字数を強制(&amp;F)</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>スペース</translation>
    </message>
    <message>
        <source>Item name</source>
        <translation>アイテム名</translation>
    </message>
    <message>
        <source>Google translate</source>
        <translation>Google 翻訳</translation>
    </message>
    <message>
        <source>Opens a Japanese-to-English translation of the name in your web browser</source>
        <translation>名前の日本語から英語への翻訳をウェブブラウザーで開きます</translation>
    </message>
    <message>
        <source>Character</source>
        <translation>文字</translation>
    </message>
    <message>
        <source>Puts the chosen character into the name, just after the caret</source>
        <translation>選んだ文字を名前のカーソルのすぐ後ろに入れます</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Brings back the name, serial and language read from the file</source>
        <translation>ファイルから読み込んだ名前・シリアル・言語に戻します</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>The item&apos;s name, as the toy shows it</source>
        <translation>アイテムの名前（おもちゃに表示されるとおり）</translation>
    </message>
    <message>
        <source>The item&apos;s serial: decimal, or hexadecimal after $, x or 0x</source>
        <translation>アイテムのシリアル：10進数か、$、x、0x に続く16進数</translation>
    </message>
    <message>
        <source>Writes the name, serial and language into the file</source>
        <translation>名前・シリアル・言語をファイルに書き込みます</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>シリアル</translation>
    </message>
    <message>
        <source>Support</source>
        <translation>サポート</translation>
    </message>
    <message>
        <source>Opens the support page in your web browser</source>
        <translation>サポートページをウェブブラウザーで開きます</translation>
    </message>
</context>
<context>
    <name>WebPage</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>はい</translation>
    </message>
    <message>
        <source>No</source>
        <translation>いいえ</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>共有</translation>
    </message>
    <message>
        <source>Page language</source>
        <translation>ページの言語</translation>
    </message>
    <message>
        <source>Drop an item&apos;s picture or text file anywhere on this page, or paste one.</source>
        <translation>アイテムの画像かテキストファイルを、このページのどこかにドロップするか貼り付けてください。</translation>
    </message>
</context>
</TS>
