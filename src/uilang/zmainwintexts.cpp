/*
 * Holds the interface texts of the main window's menu bar, main toolbar, drawing and back stitch
 * tool columns, stitch kind bar and two pop-up menus, each as an English and a Japanese raw string
 * literal. The texts are data in the menu and toolbar notation read elsewhere; nothing here parses
 * them. Each getter hands its pair to Tr from lib/zlanguage.h, Japanese first, and returns what Tr
 * answers.
 */
#include "uilang/zmainwintexts.h"

#include "lib/zlanguage.h"

// The ZT raw-string delimiter lets the text hold quotes, backslashes and parentheses without
// escapes; only )ZT followed by a double quote ends it.
const char* const kMainMenuEnglish =
    R"ZT(@<`1;&File`100`2;&Edit`200`3;&Chart`600`6;&View`300`4;For&mat`400`5;&Tool`800`8;&Help`900`9;>;@<`2;$|Input/Output of chart;&New...|Ctrl+N`101``Create new chart;&Open...|Ctrl+O`102``Load a chart;Open in New &Window...`108``Open a chart in a new window;/;&Save...|Ctrl+S`103``Save the current editing chart;Save &As...`104``Save with a different file name;&Close`107``Close the chart;-;$|Data exchange;&Import...`105``Make a chart from a picture;&Export...`106``Save the chart as a picture;-;$|Print;&Preview/Print|Ctrl+P`109``Preview and print the chart;-;$|Application;E&xit`22001``Exit the program;-`22050;$|Recently Used Files`22051;File1`22061;File2`22062;File3`22063;File4`22064;File5`22065;>;@<`3;&Undo|Ctrl+Z`201`!dis``Undo the last change;&Redo`202`!dis``Redo the change undone last;-;Cu&t|Ctrl+X`203`!dis``Cut the selection to the clipboard;&Copy|Ctrl+C`204`!dis``Copy the selection to the clipboard;&Paste|Ctrl+V`205`!dis``Paste from the clipboard;-;Clear &All`210``Clear every stitch of the chart;-;Crop to se&lection`413``Cut the chart down to the selected area;>;@<`4;$|View magnitude;x&1`801`!rchk0``Magnification x1;x&2`802`!rchk0``Magnification x2;x&4`803`!rchk0``Magnification x4;x6`804`!rchk0``Magnification x6;x8`805`!rchk0``Magnification x8;x10`806`!rchk0``Magnification x10;-;&Mesh`306`!chk1``Show or hide the grid lines;Mar&k`307`!chk1``Show or hide the marks of the threads;Center Mark`310`!chk1``Show or hide the centre of the chart;Count from Center`311`!chk1``Count the stronger lines and the rulers from the centre or from the edge;-;&Real view`308`!chk0``Show the chart as stitched threads;>;@<`5;$|Modification;Invert &vertical`401`!dis``Flip the selected area top to bottom;Invert &horizontal`402`!dis``Flip the selected area left to right;/;&Rotate Right 90`410`!dis``Turn the selected area to the right;Rotate &Left 90`412`!dis``Turn the selected area to the left;Rotate R&ight 180`411`!dis``Turn the selected area upside down;>;@<`6;&Information...`601``Show and change the chart information;Change &Size...`602`!dis``Add or remove rows and columns;Sheet &Color`309``Choose the colour of the cloth;>;@<`8;&Dithering`610`!chk0``Error diffusion when a picture is imported;-;&Option...`981``Options of the program;>;@<`9;Read me`990``Read the short manual;-;Version...`22002``Version and credits;>;@>)ZT";
// The Japanese menu keeps the English menu's command numbers in the same order, so code that
// reacts to a command number does not depend on the language; a command added to one text must be
// added to the other.
const char* const kMainMenuJapanese =
    R"ZT(@<`1;ファイル(&F)`100`2;編集(&E)`200`3;図案(&C)`600`6;表示(&V)`300`4;加工(&P)`400`5;ツール(&T)`800`8;ヘルプ(&H)`900`9;>;@<`2;$|図案ファイルの入出力;新規作成(&N)...|Ctrl+N`101``新しい図案の作成;開く(&O)...|Ctrl+O`102``図案の読込;新しいウィンドウで開く(&W)...`108``新しいウィンドウで図案を開きます;/;保存(&S)...|Ctrl+S`103``図案を保存;別名で保存(&A)...`104``図案を別名で保存します。;/;閉じる(&C)`107``図案を閉じます;-;$|他画像形式との入出力;画像ファイルからの変換(&I)...`105``画像ファイルから図案を作ります;画像ファイルとして出力(&E)...`106``図案を画像ファイルとして保存します;-;$|印刷;プレビュー / 印刷(&P)|Ctrl+P`109``図案をプレビューして印刷します;-;$|アプリケーション;終了(&X)`22001``プログラムを終了します。;-`22050;$|最近使ったファイル`22051;File1`22061;File2`22062;File3`22063;File4`22064;File5`22065;>;@<`3;元に戻す(&U)|Ctrl+Z`201`!dis``直前の変更を元に戻します;やり直し(&R)`202`!dis``元に戻した変更をやり直します;-;切り取り(&T)|Ctrl+X`203`!dis``選択範囲を切り取ります;コピー(&C)|Ctrl+C`204`!dis``選択範囲をコピーします;貼り付け(&P)|Ctrl+V`205`!dis``クリップボードから貼り付けます;-;全てを消去(&A)`210``図案の目を全て消去します;-;選択領域でクロップ(&C)`413``図案を選択範囲の大きさにします;>;@<`4;$|表示倍率;x&1`801`!rchk0``表示倍率 x1;x&2`802`!rchk0``表示倍率 x2;x&4`803`!rchk0``表示倍率 x4;x&6`804`!rchk0``表示倍率 x6;x&8`805`!rchk0``表示倍率 x8;x10(&A)`806`!rchk0``表示倍率 x10;-;メッシュの表示(&m)`306`!chk1``マス目の線を表示します;マークの表示(&k)`307`!chk1``糸のマークを表示します;中心マークの表示`310`!chk1``図案の中心を表示します;中心から数える`311`!chk1``太い線と定規を中心から、または端から数えます;-;リアル表示`308`!chk0``糸で刺したように表示します;>;@<`5;$|選択領域の加工;上下反転(&V)`401`!dis``選択範囲の上下を反転します;左右反転(&H)`402`!dis``選択範囲の左右を反転します;/;回転(右90)(&R)`410`!dis``選択範囲を右に回転します;回転(左90)(&L)`412`!dis``選択範囲を左に回転します;回転(右180)(&I)`411`!dis``選択範囲を180度回転します;>;@<`6;情報の確認と変更(&I)...`601``図案の情報;サイズ変更(&S)...`602`!dis``図案のサイズを変更します;背景色の変更(&B)...`309``背景色を選択します。;>;@<`8;ディザリング(&D)`610`!chk0``画像ファイルからの変換で誤差拡散を使います;-;オプション(&O)...`981``プログラムの設定;>;@<`9;はじめに`990``簡単な説明書を読みます;-;バージョン情報(&A)...`22002``バージョン情報;>;@>)ZT";
// The buttons reuse the command numbers of the menu items: 101 to 103 from File, 201 to 205 from
// Edit, 801 to 806 and 306 to 308 from View; the six magnification buttons share the tag g800.
const char* const kMainToolBarEnglish =
    R"ZT(@<;New`101``1`New chart;/;Open`102``4`Open a file;Save`103``7`Save the file;/;Cut`203``1,15,2`Cut;Copy`204``1,16,2`Copy;Paste`205``1,17,2`Paste;/;Undo`201``1,13,2`Undo;Redo`202``1,14,2`Redo;-;x1`801`14`1,8,2`View size x1`g800;x2`802`14`1,8,2`View size x2`g800;x4`803`14`1,9,2`View size x4`g800;x6`804`16`1,9,2`View size x6`g800;x8`805`16`1,10,2`View size x8`g800;x10`806`18`1,11,2`View size x10`g800;/;mark`307``1,1,2`Show Mark`t;mesh`306``1,2,2`Show Mesh`t;/;real5`308``1,3,2`Real View`t;@>;)ZT";
// Only the tip texts are translated, and not all of them; names and command numbers match the
// English toolbar.
const char* const kMainToolBarJapanese =
    R"ZT(@<;New`101``1`新規;/;Open`102``4`開く;Save`103``7`保存;/;Cut`203``1,15,2`Cut;Copy`204``1,16,2`Copy;Paste`205``1,17,2`Paste;/;Undo`201``1,13,2`Undo;Redo`202``1,14,2`Redo;-;x1`801`14`1,8,2`表示倍率 x1`g800;x2`802`14`1,8,2`表示倍率 x2`g800;x4`803`14`1,9,2`表示倍率 x4`g800;x6`804`16`1,9,2`表示倍率 x6`g800;x8`805`16`1,10,2`表示倍率 x8`g800;x10`806`18`1,11,2`表示倍率 x10`g800;/;mark`307``1,1,2`マークの表示`t;mesh`306``1,2,2`メッシュの表示`t;/;real5`308``1,3,2`リアル表示`t;@>;)ZT";
// The drawing tools cover every command from 110 to 121 and all share the tag g100; Drag's 121
// also appears among the back stitch tools.
const char* const kStitchToolsEnglish =
    R"ZT(Select`110``8`Reginal selection`g100;Drag`121``25``g100;Pick`120``18`pick color`g100;Eraser`115``20`Eraser`g100;Pencil`111``9`set pixel`g100;Brush`114``19`Bursh`g100;Fill`116``21`Floodfill`g100;Line`112``10`Line`g100;BoxFill`113``11`Box Fill`g100;Frame`117``22`Frame`g100;EllipseFill`118``24`Ellipse Fill`g100;Ellipse`119``23`Ellipse`g100;@>)ZT";
const char* const kStitchToolsJapanese =
    R"ZT(Select`110``8`領域の選択`g100;Drag`121``25``g100;Pick`120``18`色の取り出し`g100;Eraser`115``20`消しゴム`g100;Pencil`111``9`ドットの描画`g100;Brush`114``19`ブラシ`g100;Fill`116``21`塗りつぶし`g100;Line`112``10`線`g100;BoxFill`113``11`四角の塗りつぶし`g100;Frame`117``22`四角の枠`g100;EllipseFill`118``24`楕円の塗りつぶし`g100;Ellipse`119``23`楕円の枠`g100;@>)ZT";
// The back stitch tools share the tag g140, except Stamp, which carries the tag t like mark, mesh
// and real view on the main toolbar.
const char* const kBackStitchToolsEnglish =
    R"ZT(Select`141``14`Selection of Back Stitch`g140;Drag`121``25``g140;V-Line`142``15`Back Stitch`g140;-;Stamp`144``26`Stamp`t;@>)ZT";
const char* const kBackStitchToolsJapanese =
    R"ZT(Select`141``14`バックステッチの選択`g140;Drag`121``25``g140;V-Line`142``15`バックステッチ`g140;-;Stamp`144``26`スタンプ`t;@>)ZT";
// The stitch kind buttons use commands 650 to 654 and share the tag g650; this English text has no
// English suffix in its name.
const char* const kStitchKindToolBar =
    R"ZT(Cross Stitch`650``2,1,1`Cross Stitch`g650;Three Quarter Stitch`651``2,2,1`Three Quarter Stitch`g650;Half Cross`652``2,3,1`Half Cross`g650;Quarter Stitch`653``2,4,1`Quarter Stitch`g650;Petite Cross Stitch`654``2,5,1`Petite Cross Stitch`g650;@>)ZT";
// Every label and tip is translated, while command numbers and picture fields stay as in the
// English text.
const char* const kStitchKindToolBarJapanese =
    R"ZT(クロスステッチ`650``2,1,1`クロスステッチ`g650;3/4 ステッチ`651``2,2,1`3/4 ステッチ`g650;ハーフクロス`652``2,3,1`ハーフクロス`g650;1/4 ステッチ`653``2,4,1`1/4 ステッチ`g650;プチステッチ`654``2,5,1`プチステッチ`g650;@>)ZT";

// Four submenus that reuse Edit and Format commands (203, 204, 401, 402, 410 to 412); the third
// submenu's paste uses 215 instead of 205.
const char* const kChartViewPopupEnglish =
    R"ZT(@<`1;Paste`205;@<`2;Cut`203;Copy`204;-;Flip vertical`401;Flip horizontal`402;/;Rotate Right 90`410;Rotate Left 90`412;Rotate Right 180`411;>;@<`3;Paste`215;>;@<`4;Cut`203;Copy`204;-;Select the Color`721;Change Color`720;>;@>;)ZT";
const char* const kChartViewPopupJapanese =
    R"ZT(@<`1;貼り付け`205;@<`2;切り取り`203;コピー`204;-;上下反転`401;左右反転`402;/;回転(右90)`410;回転(左90)`412;回転(右180)`411;>;@<`3;貼り付け`215;>;@<`4;切り取り`203;コピー`204;-;色の選択`721;色の変更`720;>;@>;)ZT";
// The colour list pop-up uses its own command numbers 701, 702, 703 and 706.
const char* const kColourListPopupEnglish =
    R"ZT(@<`1;Change Mark`701;Change Color`702;-;LinePattern`703;-;Delete`706;>;@>)ZT";
const char* const kColourListPopupJapanese =
    R"ZT(@<`1;マークの変更`701;色の変更`702;-;線種の変更`703;-;削除`706;>;@>)ZT";

// Every getter passes the Japanese text first and the English second; a new getter must keep that
// order.
const char* MainMenuText() {
    return Tr(kMainMenuJapanese, kMainMenuEnglish);
}
const char* MainToolBarText() {
    return Tr(kMainToolBarJapanese, kMainToolBarEnglish);
}
const char* StitchToolsText() {
    return Tr(kStitchToolsJapanese, kStitchToolsEnglish);
}
const char* BackStitchToolsText() {
    return Tr(kBackStitchToolsJapanese, kBackStitchToolsEnglish);
}
const char* ChartViewPopupText() {
    return Tr(kChartViewPopupJapanese, kChartViewPopupEnglish);
}
// Pairs the Japanese stitch kind bar with kStitchKindToolBar, the one English text whose name has
// no English suffix.
const char* StitchKindToolBarText() {
    return Tr(kStitchKindToolBarJapanese, kStitchKindToolBar);
}
const char* ColourListPopupText() {
    return Tr(kColourListPopupJapanese, kColourListPopupEnglish);
}
