<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="sk">
<context>
    <name>Application</name>
    <message>
        <source>Neznáma chyba</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>RecordFile</name>
    <message>
        <source>File not found</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Invalid filename</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>File access denied</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Read beyond end of file</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Disk full</translation>
    </message>
    <message>
        <source>File not open</source>
        <translation>File not open</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>I/O error %1</translation>
    </message>
</context>
<context>
    <name>TAboutForm</name>
    <message>
        <source>Kvakovisko - Info</source>
        <translation>Kvakovisko - About</translation>
    </message>
    <message>
        <source>Autor</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Rok vzniku</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Licencia</source>
        <translation>Licence</translation>
    </message>
    <message>
        <source>Tím Kvakovisko</source>
        <translation>The Kvakovisko team</translation>
    </message>
    <message>
        <source>Slobodný softvér (MIT)</source>
        <translation>Free software (MIT)</translation>
    </message>
    <message>
        <source>Tak čo? Podarí sa Vám doskákať?</source>
        <translation>Well? Can you hop all the way?</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Zadanie mena</source>
        <translation>Player&apos;s name</translation>
    </message>
    <message>
        <source>Zadajte prosím svoje meno:</source>
        <translation>Please enter your name:</translation>
    </message>
    <message>
        <source>Meno:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Body:</source>
        <translation>Score:</translation>
    </message>
    <message>
        <source>Životy:</source>
        <translation>Lives:</translation>
    </message>
    <message>
        <source>Dvakrat klikni pre zmenu mena</source>
        <translation>Double-click to change the name</translation>
    </message>
    <message>
        <source>&amp;Nová hra</source>
        <translation>&amp;New game</translation>
    </message>
    <message>
        <source>&amp;Pauza</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>&amp;Toplist</source>
        <translation>&amp;High scores</translation>
    </message>
    <message>
        <source>&amp;Koniec</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>Nová hra</source>
        <translation>New game</translation>
    </message>
    <message>
        <source>Pauza</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Koniec</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>&amp;Zvuk</source>
        <translation>&amp;Sound</translation>
    </message>
    <message>
        <source>&amp;Bočný panel</source>
        <translation>&amp;Side panel</translation>
    </message>
    <message>
        <source>Zadať &amp;meno</source>
        <translation>Enter &amp;name</translation>
    </message>
    <message>
        <source>&amp;Pomoc</source>
        <translation>&amp;How to play</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>&amp;Hra</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>&amp;Moznosti</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Nápoveda</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Chyba pri nacitani &quot;blank.bmp&quot;!</source>
        <translation>Error reading &quot;blank.bmp&quot;!</translation>
    </message>
    <message>
        <source>Chyba pri nacitani obrazkov!</source>
        <translation>Error reading the pictures!</translation>
    </message>
    <message>
        <source>Chyba pri nacitani obrazku vody!</source>
        <translation>Error reading the picture of the water!</translation>
    </message>
    <message>
        <source>© 2026 Tím Kvakovisko</source>
        <translation>© 2026 Kvakovisko team</translation>
    </message>
    <message>
        <source>F1   Nápoveda</source>
        <translation>F1   Help</translation>
    </message>
    <message>
        <source>F2   Nová hra</source>
        <translation>F2   New game</translation>
    </message>
    <message>
        <source>F9   Toplist</source>
        <translation>F9   High scores</translation>
    </message>
    <message>
        <source>F10 Koniec</source>
        <translation>F10 Quit</translation>
    </message>
    <message>
        <source>PAUZA</source>
        <translation>PAUSE</translation>
    </message>
    <message>
        <source>Pokračovanie stlačením F3 alebo CTRL+P</source>
        <translation>Press F3 or CTRL+P to continue</translation>
    </message>
    <message>
        <source>Koniec hry</source>
        <translation>Game over</translation>
    </message>
</context>
<context>
    <name>TPomocForm</name>
    <message>
        <source>Ovládanie žabky:</source>
        <translation>Moving the frog:</translation>
    </message>
    <message>
        <source>   Pohyb žabky sa ovláda kurzorovými šípkami.</source>
        <translation>   The arrow keys move the frog.</translation>
    </message>
    <message>
        <source>Ovládanie hry:</source>
        <translation>Game keys:</translation>
    </message>
    <message>
        <source>   F1                   Zobrazenie nápovedy</source>
        <translation>   F1                   Show the help</translation>
    </message>
    <message>
        <source>   F2, CTRL+N      Nová hra</source>
        <translation>   F2, CTRL+N      New game</translation>
    </message>
    <message>
        <source>   F3, CTRL+P      Pauza</source>
        <translation>   F3, CTRL+P      Pause</translation>
    </message>
    <message>
        <source>   F6                   Zapnutie a vypnutie bočného panelu</source>
        <translation>   F6                   Side panel on and off</translation>
    </message>
    <message>
        <source>   F7                   Zadanie mena</source>
        <translation>   F7                   Enter the player&apos;s name</translation>
    </message>
    <message>
        <source>   F9                   Zobrazenie najlepších hráčov</source>
        <translation>   F9                   Show the best players</translation>
    </message>
    <message>
        <source>   F10, CTRL+Q    Vypnutie hry</source>
        <translation>   F10, CTRL+Q    Quit the game</translation>
    </message>
    <message>
        <source>   F12                 Zobrazenie informácií o hre</source>
        <translation>   F12                 About the game</translation>
    </message>
    <message>
        <source>Úloha:</source>
        <translation>Goal:</translation>
    </message>
    <message>
        <source>Žabkou treba preskákať zo štartovného políčka vľavo </source>
        <translation>Hop the frog from the start square at the bottom </translation>
    </message>
    <message>
        <source>dole do protilahlého rohu vpravo hore. Cieľové políčko </source>
        <translation>left to the opposite corner at the top right. The goal </translation>
    </message>
    <message>
        <source>je označené tehličkami zlata.</source>
        <translation>square is marked with gold bricks.</translation>
    </message>
    <message>
        <source>Životy:</source>
        <translation>Lives:</translation>
    </message>
    <message>
        <source>Na začiatku hry má hráč 5 životov (žabiek). Žabka, pod </source>
        <translation>A game starts with 5 lives (frogs). A frog dies when its </translation>
    </message>
    <message>
        <source>ktorou sa list ponorí, ktorá skočí na políčko kde list nieje </source>
        <translation>lily pad sinks under it, or when it jumps to a square </translation>
    </message>
    <message>
        <source>alebo je obsadený muchou, zomiera. Život sa dá ale aj </source>
        <translation>with no pad or with the fly on it. A life can also be </translation>
    </message>
    <message>
        <source>získať. Stačí keď žabkou skočíte na políčko, na ktorom je </source>
        <translation>won: just jump the frog onto a square with a </translation>
    </message>
    <message>
        <source>srdce.</source>
        <translation>heart on it.</translation>
    </message>
    <message>
        <source>Koláče:</source>
        <translation>Cakes:</translation>
    </message>
    <message>
        <source>Keď hráč žabkou skočí na list, kde je koláč, dostáva </source>
        <translation>When the frog jumps onto a pad with a cake, the player </translation>
    </message>
    <message>
        <source>bodový bonus.</source>
        <translation>gets bonus points.</translation>
    </message>
    <message>
        <source>Hráč získava:</source>
        <translation>The player gets:</translation>
    </message>
    <message>
        <source>  - za každý skok žabkou 1 bod</source>
        <translation>  - 1 point for every jump of the frog</translation>
    </message>
    <message>
        <source>  - za každý zjedený koláč 50 bodov</source>
        <translation>  - 50 points for every cake eaten</translation>
    </message>
    <message>
        <source>  - za každé dosiahnutie cieľa 100 bodov</source>
        <translation>  - 100 points for every time the goal is reached</translation>
    </message>
    <message>
        <source>  - za každé srdce +1 život</source>
        <translation>  - +1 life for every heart</translation>
    </message>
    <message>
        <source>Hráč stráca:</source>
        <translation>The player loses:</translation>
    </message>
    <message>
        <source>  - za každú smrť 5 bodov a život</source>
        <translation>  - 5 points and a life for every death</translation>
    </message>
    <message>
        <source>Kvakovisko - Pomoc</source>
        <translation>Kvakovisko - Help</translation>
    </message>
    <message>
        <source>Ovládanie</source>
        <translation>Keys</translation>
    </message>
    <message>
        <source>Pravidlá</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Points</translation>
    </message>
</context>
<context>
    <name>TTopListForm</name>
    <message>
        <source>&lt;prazdne&gt;</source>
        <translation>&lt;empty&gt;</translation>
    </message>
    <message>
        <source>TopListForm</source>
        <translation>High scores</translation>
    </message>
    <message>
        <source>TopList</source>
        <translation>High scores</translation>
    </message>
    <message>
        <source>Súbor &quot;toplist.dat&quot; nenájdený!</source>
        <translation>File &quot;toplist.dat&quot; not found!</translation>
    </message>
    <message>
        <source>Súbor &quot;toplist.dat&quot; sa nepodarilo otvoriť!</source>
        <translation>File &quot;toplist.dat&quot; could not be opened!</translation>
    </message>
    <message>
        <source>Chyba pri praci zo súborom &quot;toplist.dat&quot;! (%1)</source>
        <translation>Error working with the file &quot;toplist.dat&quot;! (%1)</translation>
    </message>
    <message>
        <source>Meno hráča</source>
        <translation>Player&apos;s name</translation>
    </message>
    <message>
        <source>Získané body</source>
        <translation>Score</translation>
    </message>
    <message>
        <source>Zadanie mena</source>
        <translation>Player&apos;s name</translation>
    </message>
    <message>
        <source>Zadajte prosím Vaše meno:</source>
        <translation>Please enter your name:</translation>
    </message>
</context>
</TS>
