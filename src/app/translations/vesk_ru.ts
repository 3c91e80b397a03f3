<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="en">
<context>
    <name>vesk::app::CAboutDlg</name>
    <message>
        <source>About Vesk</source>
        <translation>О программе Vesk</translation>
    </message>
    <message>
        <source>Vesk Version 1.0</source>
        <translation>Vesk, версия 1.0</translation>
    </message>
</context>
<context>
    <name>vesk::app::CCompareDialog</name>
    <message>
        <source>Scored against the gold file %1; %2 sentence(s) with errors:</source>
        <translation>Сверка с эталонным файлом %1; предложений с ошибками: %2</translation>
    </message>
    <message>
        <source>Compared with the earlier results %1; %2 sentence(s) differ:</source>
        <translation>Сравнение с прежними результатами %1; различающихся предложений: %2</translation>
    </message>
    <message>
        <source>Compare with</source>
        <translation>Сравнение с</translation>
    </message>
</context>
<context>
    <name>vesk::app::CDbgDialog</name>
    <message>
        <source>Debug: variables</source>
        <translation>Отладка: переменные</translation>
    </message>
    <message>
        <source>&amp;Global variables</source>
        <translation>&amp;Глобальные переменные</translation>
    </message>
    <message>
        <source>&amp;Array elements</source>
        <translation>&amp;Элементы массивов</translation>
    </message>
    <message>
        <source>&amp;Names (global and local)</source>
        <translation>&amp;Имена (глобальные и локальные)</translation>
    </message>
    <message>
        <source>&amp;Temporaries</source>
        <translation>&amp;Временные</translation>
    </message>
    <message>
        <source>&amp;Continue</source>
        <translation>&amp;Продолжить</translation>
    </message>
    <message>
        <source>&amp;Step</source>
        <translation>&amp;Шаг</translation>
    </message>
    <message>
        <source>Run one statement and show the variables again</source>
        <translation>Выполнить один оператор и снова показать переменные</translation>
    </message>
    <message>
        <source>Step &amp;over</source>
        <translation>Шаг с о&amp;бходом</translation>
    </message>
    <message>
        <source>Run to the next source line (a call on this line runs through)</source>
        <translation>Выполнить до следующей строки (вызов на этой строке выполняется целиком)</translation>
    </message>
    <message>
        <source>Step &amp;into</source>
        <translation>Шаг с &amp;заходом</translation>
    </message>
    <message>
        <source>Run to the next source line, into a function called</source>
        <translation>Выполнить до следующей строки, заходя в вызываемую функцию</translation>
    </message>
    <message>
        <source>Step o&amp;ut</source>
        <translation>Шаг с в&amp;ыходом</translation>
    </message>
    <message>
        <source>Run until the function returns to its caller</source>
        <translation>Выполнять, пока функция не вернётся в вызвавшую</translation>
    </message>
    <message>
        <source>Stop &amp;run</source>
        <translation>&amp;Остановить запуск</translation>
    </message>
    <message>
        <source>End the run, as Stop does</source>
        <translation>Завершить запуск, как «Остановить»</translation>
    </message>
    <message>
        <source>Debug: %1, line %2</source>
        <translation>Отладка: %1, строка %2</translation>
    </message>
    <message>
        <source>%1 in function %2 at line %3</source>
        <translation>%1 в функции %2 на строке %3</translation>
    </message>
    <message>
        <source>Break</source>
        <translation>Прерывание</translation>
    </message>
</context>
<context>
    <name>vesk::app::CFindDialog</name>
    <message>
        <source>Replace &amp;with:</source>
        <translation>&amp;Заменить на:</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Учитывать регистр</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>За&amp;менить</translation>
    </message>
    <message>
        <source>Replace &amp;all</source>
        <translation>Заменить &amp;все</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Найти:</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>Найти &amp;далее</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Не найдено</translation>
    </message>
    <message>
        <source>%1 replaced</source>
        <translation>Заменено: %1</translation>
    </message>
    <message>
        <source>Not found: %1</source>
        <translation>Не найдено: %1</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Замена</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Поиск</translation>
    </message>
</context>
<context>
    <name>vesk::app::CGroupFilter</name>
    <message>
        <source>%1 of %2 groups</source>
        <translation>Групп: %1 из %2</translation>
    </message>
</context>
<context>
    <name>vesk::app::CGroupModel</name>
    <message>
        <source>Sentence</source>
        <translation>Предложение</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Группа</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Words</source>
        <translation>Слова</translation>
    </message>
</context>
<context>
    <name>vesk::app::CLanguage</name>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Язык</translation>
    </message>
    <message>
        <source>The language applies at the next start</source>
        <translation>Язык сменится при следующем запуске</translation>
    </message>
</context>
<context>
    <name>vesk::app::CMainFrame</name>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Создать</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>&amp;Открыть...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Сохранить &amp;как...</translation>
    </message>
    <message>
        <source>Open Text</source>
        <translation>Открыть текст</translation>
    </message>
    <message>
        <source>New Text</source>
        <translation>Новый текст</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Печать...</translation>
    </message>
    <message>
        <source>Print Pre&amp;view</source>
        <translation>Пред&amp;варительный просмотр</translation>
    </message>
    <message>
        <source>P&amp;rint Setup...</source>
        <translation>&amp;Настройка печати...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;About Vesk...</source>
        <translation>&amp;О программе Vesk...</translation>
    </message>
    <message>
        <source>Next Pane</source>
        <translation>Следующая панель</translation>
    </message>
    <message>
        <source>Previous Pane</source>
        <translation>Предыдущая панель</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Повторить</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Вырезать</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Вст&amp;авить</translation>
    </message>
    <message>
        <source>Select A&amp;ll</source>
        <translation>Выделить &amp;всё</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Найти...</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>Найти &amp;далее</translation>
    </message>
    <message>
        <source>R&amp;eplace...</source>
        <translation>&amp;Заменить...</translation>
    </message>
    <message>
        <source>&amp;Go to Line...</source>
        <translation>П&amp;ерейти к строке...</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>&amp;Крупнее</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>&amp;Мельче</translation>
    </message>
    <message>
        <source>Normal &amp;Size</source>
        <translation>&amp;Обычный размер</translation>
    </message>
    <message>
        <source>Load morf.</source>
        <translation>Загрузить морф.</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Запуск</translation>
    </message>
    <message>
        <source>Check vesk.</source>
        <translation>Проверить vesk.</translation>
    </message>
    <message>
        <source>Check script</source>
        <translation>Проверить скрипт</translation>
    </message>
    <message>
        <source>Break</source>
        <translation>Прервать</translation>
    </message>
    <message>
        <source>Break: show the variables before the next statement (Ctrl+Break, F6)</source>
        <translation>Прервать: показать переменные перед следующим оператором (Ctrl+Break, F6)</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Остановить</translation>
    </message>
    <message>
        <source>&amp;Profile the run</source>
        <translation>&amp;Профилировать запуск</translation>
    </message>
    <message>
        <source>Keep the time and the answers of every line; the results pane shows them</source>
        <translation>Сохранять время и ответы каждой строки; их показывает панель результатов</translation>
    </message>
    <message>
        <source>&amp;Trace the run</source>
        <translation>&amp;Трассировать запуск</translation>
    </message>
    <message>
        <source>Keep the trace of the run (of the sentences the trace pane names) and show it</source>
        <translation>Сохранять трассу запуска (по предложениям, названным в панели трассы) и показать её</translation>
    </message>
    <message>
        <source>&amp;All words</source>
        <translation>&amp;Все слова</translation>
    </message>
    <message>
        <source>Give every token with letters or digits a position: one the dictionary gives no reading gets one whose часть_речи says what it is (vesk run --all-words)</source>
        <translation>Дать позицию каждому токену с буквами или цифрами: токен без разбора в словаре получает разбор, чья часть_речи говорит, что это (vesk run --all-words)</translation>
    </message>
    <message>
        <source>&amp;Compare with...</source>
        <translation>&amp;Сравнить с...</translation>
    </message>
    <message>
        <source>Score the last run's results against a gold CoNLL-U file, or compare them with earlier results</source>
        <translation>Оценить результаты последнего запуска по эталонному файлу CoNLL-U или сравнить их с прежними результатами</translation>
    </message>
    <message>
        <source>&amp;Keep the results</source>
        <translation>&amp;Сохранять результаты</translation>
    </message>
    <message>
        <source>Write the results of each run (CoNLL-U) for Compare with...; a run takes longer</source>
        <translation>Записывать результаты каждого запуска (CoNLL-U) для «Сравнить с...»; запуск идёт дольше</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>Recent &amp;Texts</source>
        <translation>Недавние &amp;тексты</translation>
    </message>
    <message>
        <source>Recent File</source>
        <translation>Недавний файл</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Запуск</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Панель инструментов</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Toolbar</source>
        <translation>&amp;Панель инструментов</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>&amp;Строка состояния</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>Running...</source>
        <translation>Выполняется...</translation>
    </message>
    <message>
        <source>Ln %1, Col %2</source>
        <translation>Стр %1, Кол %2</translation>
    </message>
    <message>
        <source>Errors</source>
        <translation>Ошибки</translation>
    </message>
    <message>
        <source>Trace</source>
        <translation>Трасса</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Сообщения</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Результаты</translation>
    </message>
    <message>
        <source>&amp;Results</source>
        <translation>&amp;Результаты</translation>
    </message>
    <message>
        <source>Sentence</source>
        <translation>Предложение</translation>
    </message>
    <message>
        <source>&amp;Sentence inspector</source>
        <translation>&amp;Инспектор предложений</translation>
    </message>
    <message>
        <source>Variables</source>
        <translation>Переменные</translation>
    </message>
    <message>
        <source>Trace: the sentences are a number or a range A-B, counted from 1</source>
        <translation>Трасса: предложения задаются номером или диапазоном A-B, считая с 1</translation>
    </message>
    <message>
        <source>File loaded</source>
        <translation>Файл загружен</translation>
    </message>
    <message>
        <source>Saved as UTF-8: the script holds characters code page 1251 cannot hold</source>
        <translation>Сохранено в UTF-8: в скрипте есть символы, которых нет в кодовой странице 1251</translation>
    </message>
    <message>
        <source>Saved in code page 1251: %1 character(s) it cannot hold written as '?'</source>
        <translation>Сохранено в кодовой странице 1251: символов, которых в ней нет, записано как '?': %1</translation>
    </message>
    <message>
        <source>File saved</source>
        <translation>Файл сохранён</translation>
    </message>
    <message>
        <source>Code page 1251 cannot hold %1: Save will ask whether to save the script as UTF-8 or in code page 1251 with '?' for it</source>
        <translation>В кодовой странице 1251 нет символа %1: при сохранении будет предложено сохранить скрипт в UTF-8 или в кодовой странице 1251 с '?' вместо него</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Готово</translation>
    </message>
</context>
<context>
    <name>vesk::app::CReadingsDialog</name>
    <message>
        <source>Readings of sentence %1</source>
        <translation>Разборы предложения %1</translation>
    </message>
    <message>
        <source>Word / reading</source>
        <translation>Слово / разбор</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Characteristics</source>
        <translation>Характеристики</translation>
    </message>
    <message>
        <source>admitted</source>
        <translation>принят</translation>
    </message>
    <message>
        <source>withdrawn</source>
        <translation>снят</translation>
    </message>
</context>
<context>
    <name>vesk::app::CResultsPane</name>
    <message>
        <source>&amp;Printed lines</source>
        <translation>&amp;Напечатанные строки</translation>
    </message>
    <message>
        <source>Find in the printed lines (Enter: next)</source>
        <translation>Найти в напечатанных строках (Enter: следующая)</translation>
    </message>
    <message>
        <source>Double-click a line to see the sentence it was printed in</source>
        <translation>Двойной щелчок по строке покажет предложение, в котором она напечатана</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Копировать</translation>
    </message>
    <message>
        <source>Copy &amp;all</source>
        <translation>Копировать &amp;всё</translation>
    </message>
    <message>
        <source>&amp;Save As...</source>
        <translation>Сохранить &amp;как...</translation>
    </message>
    <message>
        <source>&amp;Export CSV...</source>
        <translation>&amp;Экспорт CSV...</translation>
    </message>
    <message>
        <source>Double-click a row to see its sentence's readings</source>
        <translation>Двойной щелчок по строке покажет разборы её предложения</translation>
    </message>
    <message>
        <source>Syntax &amp;groups (%1)</source>
        <translation>Синтаксические &amp;группы (%1)</translation>
    </message>
    <message>
        <source>Only the first %1 groups are shown; the file has them all.</source>
        <translation>Показаны только первые %1 групп; в файле есть все.</translation>
    </message>
    <message>
        <source>P&amp;rofile</source>
        <translation>П&amp;рофиль</translation>
    </message>
    <message>
        <source>Save the printed lines</source>
        <translation>Сохранить напечатанные строки</translation>
    </message>
    <message>
        <source>Text Files (*.txt);;All Files (*)</source>
        <translation>Текстовые файлы (*.txt);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Vesk</source>
        <translation>Vesk</translation>
    </message>
    <message>
        <source>Cannot write %1:
%2.</source>
        <translation>Не удалось записать %1:
%2.</translation>
    </message>
    <message>
        <source>Export the groups shown</source>
        <translation>Экспорт показанных групп</translation>
    </message>
    <message>
        <source>CSV Files (*.csv);;All Files (*)</source>
        <translation>Файлы CSV (*.csv);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Line</source>
        <translation>Строка</translation>
    </message>
    <message>
        <source>Runs</source>
        <translation>Выполнений</translation>
    </message>
    <message>
        <source>Time, ms</source>
        <translation>Время, мс</translation>
    </message>
    <message>
        <source>Calls</source>
        <translation>Вызовы</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Прочие</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Неудачи</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Код</translation>
    </message>
</context>
<context>
    <name>vesk::app::CSentenceInspector</name>
    <message>
        <source>Show &amp;withdrawn readings</source>
        <translation>Показывать &amp;снятые разборы</translation>
    </message>
    <message>
        <source>Sentence </source>
        <translation>Предложение </translation>
    </message>
    <message>
        <source>&amp;Show</source>
        <translation>&amp;Показать</translation>
    </message>
    <message>
        <source>Find in the corpus (Enter: the next sentence holding it)</source>
        <translation>Найти в корпусе (Enter: следующее предложение с этим текстом)</translation>
    </message>
    <message>
        <source>Choose a sentence of the last run's corpus</source>
        <translation>Выберите предложение корпуса последнего запуска</translation>
    </message>
    <message>
        <source>Run the script first: its corpus's sentences are shown here</source>
        <translation>Сначала запустите скрипт: здесь показываются предложения его корпуса</translation>
    </message>
    <message>
        <source>The corpus has no sentence %1</source>
        <translation>В корпусе нет предложения %1</translation>
    </message>
    <message>
        <source>No sentence from %1 on holds "%2"</source>
        <translation>Начиная с %1, ни одно предложение не содержит «%2»</translation>
    </message>
    <message>
        <source>Show reads the sentence as loaded</source>
        <translation>«Показать» читает предложение, как оно загружено</translation>
    </message>
    <message>
        <source>Sentence %1 as the run has it now, at line %2 (on the right)</source>
        <translation>Предложение %1, каким его видит запуск сейчас, на строке %2 (справа)</translation>
    </message>
    <message>
        <source>Sentence %1: %2 words, %3 groups after the script</source>
        <translation>Предложение %1: слов %2, групп после скрипта %3</translation>
    </message>
</context>
<context>
    <name>vesk::app::CTracePane</name>
    <message>
        <source>&amp;Trace the next run, sentences:</source>
        <translation>&amp;Трассировать следующий запуск, предложения:</translation>
    </message>
    <message>
        <source>condition %1, %2</source>
        <translation>условие %1, %2</translation>
    </message>
    <message>
        <source>taken</source>
        <translation>выполнено</translation>
    </message>
    <message>
        <source>not taken</source>
        <translation>не выполнено</translation>
    </message>
    <message>
        <source>enters</source>
        <translation>входит в</translation>
    </message>
    <message>
        <source>printed</source>
        <translation>напечатано</translation>
    </message>
    <message>
        <source>returns</source>
        <translation>возвращает</translation>
    </message>
    <message>
        <source>jumps to line %1</source>
        <translation>переход на строку %1</translation>
    </message>
    <message>
        <source>word %1 %2</source>
        <translation>слово %1 %2</translation>
    </message>
    <message>
        <source>admitted</source>
        <translation>принят</translation>
    </message>
    <message>
        <source>withdrawn</source>
        <translation>снят</translation>
    </message>
    <message>
        <source>fits</source>
        <translation>подходит</translation>
    </message>
    <message>
        <source>does not fit</source>
        <translation>не подходит</translation>
    </message>
    <message>
        <source>withdrawn now</source>
        <translation>снят сейчас</translation>
    </message>
    <message>
        <source>End: </source>
        <translation>Конец: </translation>
    </message>
    <message>
        <source> at line %1: %2</source>
        <translation> на строке %1: %2</translation>
    </message>
    <message>
        <source>Before the first sentence</source>
        <translation>До первого предложения</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>неудача</translation>
    </message>
    <message>
        <source>Sentence %1: %2</source>
        <translation>Предложение %1: %2</translation>
    </message>
    <message>
        <source>all, or A-B</source>
        <translation>все или A-B</translation>
    </message>
    <message>
        <source>%1 events (the rest was cut; trace fewer sentences)</source>
        <translation>Событий: %1 (остальные отброшены; трассируйте меньше предложений)</translation>
    </message>
    <message>
        <source>%1 events</source>
        <translation>Событий: %1</translation>
    </message>
</context>
<context>
    <name>vesk::app::CVariablesPane</name>
    <message>
        <source>&amp;Temporaries</source>
        <translation>&amp;Временные</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Имя</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значение</translation>
    </message>
    <message>
        <source>Set a breakpoint (a click in the margin) or press Break while a script runs</source>
        <translation>Поставьте точку останова (щелчок на полях) или нажмите «Прервать» во время запуска</translation>
    </message>
    <message>
        <source>%1 in %2 at line %3</source>
        <translation>%1 в %2 на строке %3</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Остановлено</translation>
    </message>
</context>
<context>
    <name>vesk::app::CVeskView</name>
    <message>
        <source>%1: not while a run or a load is in progress</source>
        <translation>%1: недоступно, пока идёт запуск или загрузка</translation>
    </message>
    <message>
        <source>Loading the morphology...</source>
        <translation>Загрузка морфологии...</translation>
    </message>
    <message>
        <source>The morphology was not loaded: %1</source>
        <translation>Морфология не загружена: %1</translation>
    </message>
    <message>
        <source>Morphology loaded from %1</source>
        <translation>Морфология загружена из %1</translation>
    </message>
    <message>
        <source>Morphology loaded from %1; %2</source>
        <translation>Морфология загружена из %1; %2</translation>
    </message>
    <message>
        <source>Running...</source>
        <translation>Выполняется...</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Строка %1: %2</translation>
    </message>
    <message>
        <source>The script loads; %1</source>
        <translation>Скрипт загружается; %1</translation>
    </message>
    <message>
        <source>The script loads without error</source>
        <translation>Скрипт загружается без ошибок</translation>
    </message>
    <message>
        <source>Check vesk.: no errors; %1</source>
        <translation>Проверка vesk.: ошибок нет; %1</translation>
    </message>
    <message>
        <source>Check vesk.: %1 (%2 more in the error list); %3</source>
        <translation>Проверка vesk.: %1 (ещё %2 в списке ошибок); %3</translation>
    </message>
</context>
<context>
    <name>vesk::app::CWidgetPrompter</name>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Text Files (*.txt)</source>
        <translation>Текстовые файлы (*.txt)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
    <message>
        <source>Compare with</source>
        <translation>Сравнить с</translation>
    </message>
    <message>
        <source>CoNLL-U Files (*.conllu);;All Files (*)</source>
        <translation>Файлы CoNLL-U (*.conllu);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Vesk Files (*.vsk);;All Files (*)</source>
        <translation>Файлы Vesk (*.vsk);;Все файлы (*)</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Сохранить как</translation>
    </message>
</context>
</TS>
