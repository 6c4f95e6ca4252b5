<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="cs">
<context>
    <name>lumera</name>
    <message>
        <source>složka %1 neexistuje</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 není složka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pod tímto jménem je složka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>do složky nelze zapisovat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>obrázek nelze převést do PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>soubor nelze otevřít pro zápis (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zapsáno jen %1 z %2 bajtů</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zápis se nezdařil (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lumera::CanvasTools</name>
    <message>
        <source>Uložit obrázek</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uložit graf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrázky PNG (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrázek uložen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Soubor %1 nelze uložit: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrázek zkopírován</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrázek plátna je ve schránce.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lumera::Demonstrations</name>
    <message>
        <source>f [mm]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Projet shora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bodovy bez krokovani</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plosny bez krokovani</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dvě čočky</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Poloha druhé čočky</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lumera::EntryPanel</name>
    <message>
        <source>x:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>barva:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>směr:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bodem č.:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>střed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>m:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>n:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>r:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Černá</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kaštanová</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zelená</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Olivová</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Námořnická</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Purpurová</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modrozelená</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Šedá</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stříbrná</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Červená</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limetková</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Žlutá</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modrá</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fuchsiová</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Azurová</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bílá</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mátová</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nebeská modř</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Krémová</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Středně šedá</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Barva tlačítka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Barva okna</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text okna</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zvýraznění</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bod</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Přímka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kružnice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zvolte bod</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>zadat kurzorem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Přidej bod</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Přidej přímku</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lomit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Přidej kružnici</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zadejte reálné číslo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zadejte reálná čísla.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zadejte kladný poloměr.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zadejte nenulový směrový vektor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vyberte bod, kterým má přímka procházet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Přidání přímky</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Přímka byla přidána jako číslo %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nejprve vložte alespoň jeden bod</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zadávání bodu kurzorem je aktivní. Zvolte bod a klikněte na něj.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zadávání středu kružnice kurzorem je aktivní. Zvolte bod a klikněte na něj.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zvolte barvu bodu a potvrďte. Změnu provedete opětovným stiskem tlačítka &quot;zadat kurzorem&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zvolte poloměr a potvrďte. Změnu provedete opětovným stiskem tlačítka &quot;zadat kurzorem&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lumera::MainWindow</name>
    <message>
        <source>Lumera - Zobrazení lomem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Plátno</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lumera::SceneCommands</name>
    <message>
        <source>Index lomu n2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zadejte index lomu druhého prostředí n2 (n2=c/v2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Index lomu n1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zadejte index lomu prvního prostředí n1 (n1=c/v1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zadejte reálné číslo!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zadejte reálné číslo větší nebo rovno 1!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lumera::Translations</name>
    <message>
        <source>Neznámý jazyk „%1“: Lumera mluví česky (cs) nebo anglicky (en).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
