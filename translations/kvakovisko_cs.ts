<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ" sourcelanguage="sk">
<context>
    <name>Application</name>
    <message>
        <source>Neznáma chyba</source>
        <translation>Neznámá chyba</translation>
    </message>
</context>
<context>
    <name>RecordFile</name>
    <message>
        <source>File not found</source>
        <translation>Soubor nenalezen</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Neplatný název souboru</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Příliš mnoho otevřených souborů</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Přístup k souboru odepřen</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Čtení za koncem souboru</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Disk je plný</translation>
    </message>
    <message>
        <source>File not open</source>
        <translation>Soubor není otevřen</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Chyba vstupu/výstupu %1</translation>
    </message>
</context>
<context>
    <name>TAboutForm</name>
    <message>
        <source>Kvakovisko - Info</source>
        <translation>Kvakovisko - O hře</translation>
    </message>
    <message>
        <source>Autor</source>
        <translation>Autor</translation>
    </message>
    <message>
        <source>Rok vzniku</source>
        <translation>Rok vzniku</translation>
    </message>
    <message>
        <source>Licencia</source>
        <translation>Licence</translation>
    </message>
    <message>
        <source>Tím Kvakovisko</source>
        <translation>Tým Kvakovisko</translation>
    </message>
    <message>
        <source>Slobodný softvér (MIT)</source>
        <translation>Svobodný software (MIT)</translation>
    </message>
    <message>
        <source>Tak čo? Podarí sa Vám doskákať?</source>
        <translation>Tak co? Podaří se Vám doskákat?</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Zadanie mena</source>
        <translation>Zadání jména</translation>
    </message>
    <message>
        <source>Zadajte prosím svoje meno:</source>
        <translation>Zadejte prosím své jméno:</translation>
    </message>
    <message>
        <source>Meno:</source>
        <translation>Jméno:</translation>
    </message>
    <message>
        <source>Body:</source>
        <translation>Body:</translation>
    </message>
    <message>
        <source>Životy:</source>
        <translation>Životy:</translation>
    </message>
    <message>
        <source>Dvakrat klikni pre zmenu mena</source>
        <translation>Dvojklikem změníte jméno</translation>
    </message>
    <message>
        <source>&amp;Nová hra</source>
        <translation>&amp;Nová hra</translation>
    </message>
    <message>
        <source>&amp;Pauza</source>
        <translation>&amp;Pauza</translation>
    </message>
    <message>
        <source>&amp;Toplist</source>
        <translation>Nejlepší &amp;výsledky</translation>
    </message>
    <message>
        <source>&amp;Koniec</source>
        <translation>&amp;Konec</translation>
    </message>
    <message>
        <source>Nová hra</source>
        <translation>Nová hra</translation>
    </message>
    <message>
        <source>Pauza</source>
        <translation>Pauza</translation>
    </message>
    <message>
        <source>Koniec</source>
        <translation>Konec</translation>
    </message>
    <message>
        <source>&amp;Zvuk</source>
        <translation>&amp;Zvuk</translation>
    </message>
    <message>
        <source>&amp;Bočný panel</source>
        <translation>&amp;Boční panel</translation>
    </message>
    <message>
        <source>Zadať &amp;meno</source>
        <translation>Zadat &amp;jméno</translation>
    </message>
    <message>
        <source>&amp;Pomoc</source>
        <translation>&amp;Jak hrát</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;O hře</translation>
    </message>
    <message>
        <source>&amp;Hra</source>
        <translation>&amp;Hra</translation>
    </message>
    <message>
        <source>&amp;Moznosti</source>
        <translation>&amp;Možnosti</translation>
    </message>
    <message>
        <source>&amp;Nápoveda</source>
        <translation>&amp;Nápověda</translation>
    </message>
    <message>
        <source>Chyba pri nacitani &quot;blank.bmp&quot;!</source>
        <translation>Chyba při načítání &quot;blank.bmp&quot;!</translation>
    </message>
    <message>
        <source>Chyba pri nacitani obrazkov!</source>
        <translation>Chyba při načítání obrázků!</translation>
    </message>
    <message>
        <source>Chyba pri nacitani obrazku vody!</source>
        <translation>Chyba při načítání obrázku vody!</translation>
    </message>
    <message>
        <source>© 2026 Tím Kvakovisko</source>
        <translation>© 2026 Tým Kvakovisko</translation>
    </message>
    <message>
        <source>F1   Nápoveda</source>
        <translation>F1   Nápověda</translation>
    </message>
    <message>
        <source>F2   Nová hra</source>
        <translation>F2   Nová hra</translation>
    </message>
    <message>
        <source>F9   Toplist</source>
        <translation>F9   Nejlepší výsledky</translation>
    </message>
    <message>
        <source>F10 Koniec</source>
        <translation>F10 Konec</translation>
    </message>
    <message>
        <source>PAUZA</source>
        <translation>PAUZA</translation>
    </message>
    <message>
        <source>Pokračovanie stlačením F3 alebo CTRL+P</source>
        <translation>Pokračování stisknutím F3 nebo CTRL+P</translation>
    </message>
    <message>
        <source>Koniec hry</source>
        <translation>Konec hry</translation>
    </message>
</context>
<context>
    <name>TPomocForm</name>
    <message>
        <source>Ovládanie žabky:</source>
        <translation>Ovládání žabky:</translation>
    </message>
    <message>
        <source>   Pohyb žabky sa ovláda kurzorovými šípkami.</source>
        <translation>   Žabka se ovládá kurzorovými šipkami.</translation>
    </message>
    <message>
        <source>Ovládanie hry:</source>
        <translation>Ovládání hry:</translation>
    </message>
    <message>
        <source>   F1                   Zobrazenie nápovedy</source>
        <translation>   F1                   Zobrazení nápovědy</translation>
    </message>
    <message>
        <source>   F2, CTRL+N      Nová hra</source>
        <translation>   F2, CTRL+N      Nová hra</translation>
    </message>
    <message>
        <source>   F3, CTRL+P      Pauza</source>
        <translation>   F3, CTRL+P      Pauza</translation>
    </message>
    <message>
        <source>   F6                   Zapnutie a vypnutie bočného panelu</source>
        <translation>   F6                   Zapnutí a vypnutí bočního panelu</translation>
    </message>
    <message>
        <source>   F7                   Zadanie mena</source>
        <translation>   F7                   Zadání jména</translation>
    </message>
    <message>
        <source>   F9                   Zobrazenie najlepších hráčov</source>
        <translation>   F9                   Zobrazení nejlepších hráčů</translation>
    </message>
    <message>
        <source>   F10, CTRL+Q    Vypnutie hry</source>
        <translation>   F10, CTRL+Q    Ukončení hry</translation>
    </message>
    <message>
        <source>   F12                 Zobrazenie informácií o hre</source>
        <translation>   F12                 Zobrazení informací o hře</translation>
    </message>
    <message>
        <source>Úloha:</source>
        <translation>Úkol:</translation>
    </message>
    <message>
        <source>Žabkou treba preskákať zo štartovného políčka vľavo </source>
        <translation>Žabkou je třeba přeskákat ze startovního políčka vlevo </translation>
    </message>
    <message>
        <source>dole do protilahlého rohu vpravo hore. Cieľové políčko </source>
        <translation>dole do protějšího rohu vpravo nahoře. Cílové políčko </translation>
    </message>
    <message>
        <source>je označené tehličkami zlata.</source>
        <translation>je označeno cihličkami zlata.</translation>
    </message>
    <message>
        <source>Životy:</source>
        <translation>Životy:</translation>
    </message>
    <message>
        <source>Na začiatku hry má hráč 5 životov (žabiek). Žabka, pod </source>
        <translation>Na začátku hry má hráč 5 životů (žabek). Žabka, pod </translation>
    </message>
    <message>
        <source>ktorou sa list ponorí, ktorá skočí na políčko kde list nieje </source>
        <translation>kterou se list potopí, která skočí na políčko, kde list není </translation>
    </message>
    <message>
        <source>alebo je obsadený muchou, zomiera. Život sa dá ale aj </source>
        <translation>nebo je obsazené mouchou, umírá. Život se dá ale také </translation>
    </message>
    <message>
        <source>získať. Stačí keď žabkou skočíte na políčko, na ktorom je </source>
        <translation>získat. Stačí, když žabkou skočíte na políčko, na kterém je </translation>
    </message>
    <message>
        <source>srdce.</source>
        <translation>srdce.</translation>
    </message>
    <message>
        <source>Koláče:</source>
        <translation>Koláče:</translation>
    </message>
    <message>
        <source>Keď hráč žabkou skočí na list, kde je koláč, dostáva </source>
        <translation>Když hráč žabkou skočí na list, kde je koláč, dostává </translation>
    </message>
    <message>
        <source>bodový bonus.</source>
        <translation>bodový bonus.</translation>
    </message>
    <message>
        <source>Hráč získava:</source>
        <translation>Hráč získává:</translation>
    </message>
    <message>
        <source>  - za každý skok žabkou 1 bod</source>
        <translation>  - za každý skok žabkou 1 bod</translation>
    </message>
    <message>
        <source>  - za každý zjedený koláč 50 bodov</source>
        <translation>  - za každý snědený koláč 50 bodů</translation>
    </message>
    <message>
        <source>  - za každé dosiahnutie cieľa 100 bodov</source>
        <translation>  - za každé dosažení cíle 100 bodů</translation>
    </message>
    <message>
        <source>  - za každé srdce +1 život</source>
        <translation>  - za každé srdce +1 život</translation>
    </message>
    <message>
        <source>Hráč stráca:</source>
        <translation>Hráč ztrácí:</translation>
    </message>
    <message>
        <source>  - za každú smrť 5 bodov a život</source>
        <translation>  - za každou smrt 5 bodů a život</translation>
    </message>
    <message>
        <source>Kvakovisko - Pomoc</source>
        <translation>Kvakovisko - Nápověda</translation>
    </message>
    <message>
        <source>Ovládanie</source>
        <translation>Ovládání</translation>
    </message>
    <message>
        <source>Pravidlá</source>
        <translation>Pravidla</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Body</translation>
    </message>
</context>
<context>
    <name>TTopListForm</name>
    <message>
        <source>&lt;prazdne&gt;</source>
        <translation>&lt;prázdné&gt;</translation>
    </message>
    <message>
        <source>TopListForm</source>
        <translation>Nejlepší výsledky</translation>
    </message>
    <message>
        <source>TopList</source>
        <translation>Nejlepší výsledky</translation>
    </message>
    <message>
        <source>Súbor &quot;toplist.dat&quot; nenájdený!</source>
        <translation>Soubor &quot;toplist.dat&quot; nenalezen!</translation>
    </message>
    <message>
        <source>Súbor &quot;toplist.dat&quot; sa nepodarilo otvoriť!</source>
        <translation>Soubor &quot;toplist.dat&quot; se nepodařilo otevřít!</translation>
    </message>
    <message>
        <source>Chyba pri praci zo súborom &quot;toplist.dat&quot;! (%1)</source>
        <translation>Chyba při práci se souborem &quot;toplist.dat&quot;! (%1)</translation>
    </message>
    <message>
        <source>Meno hráča</source>
        <translation>Jméno hráče</translation>
    </message>
    <message>
        <source>Získané body</source>
        <translation>Získané body</translation>
    </message>
    <message>
        <source>Zadanie mena</source>
        <translation>Zadání jména</translation>
    </message>
    <message>
        <source>Zadajte prosím Vaše meno:</source>
        <translation>Zadejte prosím Vaše jméno:</translation>
    </message>
</context>
</TS>
