<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="cs">
<context>
    <name>lumera::AberrationPlot</name>
    <message>
        <source>Vymazat</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Uložit PNG…</source>
        <translation>Save PNG…</translation>
    </message>
    <message>
        <source>Graf průsečíků</source>
        <translation>Axis crossings</translation>
    </message>
    <message>
        <source>výška paprsku [mm]</source>
        <translation>ray height [mm]</translation>
    </message>
    <message>
        <source>průsečík s osou [mm]</source>
        <translation>axis crossing [mm]</translation>
    </message>
    <message>
        <source>n1 = %1, n2 = %2</source>
        <translation>n1 = %1, n2 = %2</translation>
    </message>
    <message>
        <source>, r = %1 mm</source>
        <translation>, r = %1 mm</translation>
    </message>
    <message>
        <source>virtuální průsečík</source>
        <translation>virtual crossing</translation>
    </message>
    <message>
        <source>paraxiální ohnisko %1 mm</source>
        <translation>paraxial focus %1 mm</translation>
    </message>
    <message>
        <source>virtuální ohnisko %1 mm</source>
        <translation>virtual focus %1 mm</translation>
    </message>
    <message>
        <source>Průsečíky paprsků s osou</source>
        <translation>Rays crossing the axis</translation>
    </message>
    <message>
        <source>Průsečíky paprsků s osou, kružnice r = %1 mm</source>
        <translation>Rays crossing the axis, lens radius r = %1 mm</translation>
    </message>
    <message>
        <source> mm, r = </source>
        <translation> mm, r = </translation>
    </message>
    <message>
        <source>Spusťte „Projet shora“.</source>
        <translation>Press “Sweep” to start.</translation>
    </message>
    <message>
        <source>Vynecháno bez průsečíku: %1</source>
        <translation>Rays with no axis crossing: %1</translation>
    </message>
    <message>
        <source>virtuální průsečíky (duté body): %1</source>
        <translation>virtual crossings (hollow points): %1</translation>
    </message>
    <message>
        <source>%1: bez ohniska, paprsky se při n1 = n2 nelámou</source>
        <translation>%1: no focus, as with n1 = n2 the rays are not refracted</translation>
    </message>
</context>
<context>
    <name>lumera::BenchView</name>
    <message>
        <source>Optická lavice</source>
        <translation>Optical bench</translation>
    </message>
    <message>
        <source>%1 mm, %2°</source>
        <translation>%1 mm, %2°</translation>
    </message>
    <message>
        <source>Přesunutí zdroje</source>
        <translation>Move the source</translation>
    </message>
    <message>
        <source>Přesunutí prvku</source>
        <translation>Move the element</translation>
    </message>
    <message>
        <source>Změna poloměru</source>
        <translation>Change the radius</translation>
    </message>
    <message>
        <source>Změna tloušťky</source>
        <translation>Change the thickness</translation>
    </message>
    <message>
        <source>Změna velikosti hranolu</source>
        <translation>Change the size of the prism</translation>
    </message>
    <message>
        <source>Změna poloviční výšky</source>
        <translation>Change the half-height</translation>
    </message>
    <message>
        <source>Změna lámavého úhlu</source>
        <translation>Change the apex angle</translation>
    </message>
    <message>
        <source>Otočení prvku</source>
        <translation>Turn the element</translation>
    </message>
    <message>
        <source>Přesunutí konce stínítka</source>
        <translation>Move an end of the screen</translation>
    </message>
    <message>
        <source>Přesunout stínítko</source>
        <translation>Move the screen</translation>
    </message>
    <message>
        <source>Přesunout prvek</source>
        <translation>Move the element</translation>
    </message>
    <message>
        <source>Změnit poloměr koule</source>
        <translation>Change the radius of the ball</translation>
    </message>
    <message>
        <source>Změnit poloměr první (levé) plochy</source>
        <translation>Change the radius of the first (left) surface</translation>
    </message>
    <message>
        <source>Změnit poloměr druhé (pravé) plochy</source>
        <translation>Change the radius of the second (right) surface</translation>
    </message>
    <message>
        <source>Změnit tloušťku</source>
        <translation>Change the thickness</translation>
    </message>
    <message>
        <source>Změnit velikost hranolu</source>
        <translation>Change the size of the prism</translation>
    </message>
    <message>
        <source>Změnit poloviční výšku</source>
        <translation>Change the half-height</translation>
    </message>
    <message>
        <source>Změnit lámavý úhel</source>
        <translation>Change the apex angle</translation>
    </message>
    <message>
        <source>Otočit prvek kolem jeho středu</source>
        <translation>Turn the element about its centre</translation>
    </message>
    <message>
        <source>Přesunout konec stínítka</source>
        <translation>Move this end of the screen</translation>
    </message>
    <message>
        <source>Odstranění prvku</source>
        <translation>Remove the element</translation>
    </message>
    <message>
        <source>%1 mm</source>
        <translation>%1 mm</translation>
    </message>
    <message>
        <source>v x = %1 mm</source>
        <translation>at x = %1 mm</translation>
    </message>
    <message>
        <source>v bodě [%1; %2] mm</source>
        <translation>at [%1; %2] mm</translation>
    </message>
    <message>
        <source>kulová čočka o poloměru %1 mm %2</source>
        <translation>a ball lens of radius %1 mm %2</translation>
    </message>
    <message>
        <source>tlustá čočka (r1 = %1, r2 = %2, tloušťka %3 mm, poloviční výška %4 mm) %5</source>
        <translation>a thick lens (r1 = %1, r2 = %2, thickness %3 mm, half-height %4 mm) %5</translation>
    </message>
    <message>
        <source>planparalelní deska tloušťky %1 mm %2</source>
        <translation>a plane-parallel plate %1 mm thick %2</translation>
    </message>
    <message>
        <source>planparalelní deska tloušťky %1 mm skloněná o %2° %3</source>
        <translation>a plane-parallel plate %1 mm thick, tilted by %2°, %3</translation>
    </message>
    <message>
        <source>hranol s lámavým úhlem %1° a stranou %2 mm %3</source>
        <translation>a prism of apex angle %1° and side %2 mm %3</translation>
    </message>
    <message>
        <source>hranol s lámavým úhlem %1° a stranou %2 mm otočený o %3° %4</source>
        <translation>a prism of apex angle %1° and side %2 mm, turned by %3°, %4</translation>
    </message>
    <message>
        <source>stínítko %1</source>
        <translation>a screen %1</translation>
    </message>
    <message numerus="yes">
        <source>rovnoběžný svazek %n paprsků</source>
        <translation>
            <numerusform>a parallel beam of %n ray</numerusform>
            <numerusform>a parallel beam of %n rays</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>rovnoběžný svazek %n paprsků skloněný o %1°</source>
        <translation>
            <numerusform>a parallel beam of %n ray tilted by %1°</numerusform>
            <numerusform>a parallel beam of %n rays tilted by %1°</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>bodový zdroj v bodě [%1; %2] mm, %n paprsků</source>
        <translation>
            <numerusform>a point source at [%1; %2] mm, %n ray</numerusform>
            <numerusform>a point source at [%1; %2] mm, %n rays</numerusform>
        </translation>
    </message>
    <message>
        <source>Na lavici není žádný prvek; zdroj: %1.</source>
        <translation>Nothing on the bench; source: %1.</translation>
    </message>
    <message>
        <source>Na lavici: %1; zdroj: %2.</source>
        <translation>On the bench: %1; source: %2.</translation>
    </message>
    <message>
        <source>Vybraný prvek: %1.</source>
        <translation>Selected: %1.</translation>
    </message>
    <message>
        <source>Přesunout zdroj</source>
        <translation>Move the source</translation>
    </message>
</context>
<context>
    <name>lumera::BenchWindow</name>
    <message>
        <source>Kulová čočka</source>
        <translation>Ball lens</translation>
    </message>
    <message>
        <source>Tlustá čočka</source>
        <translation>Thick lens</translation>
    </message>
    <message>
        <source>Planparalelní deska</source>
        <translation>Plane-parallel plate</translation>
    </message>
    <message>
        <source>Hranol</source>
        <translation>Prism</translation>
    </message>
    <message>
        <source>Stínítko</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source> °</source>
        <translation> °</translation>
    </message>
    <message>
        <source>Střed x:</source>
        <translation>Centre x:</translation>
    </message>
    <message>
        <source>Střed y:</source>
        <translation>Centre y:</translation>
    </message>
    <message>
        <source>Poloměr:</source>
        <translation>Radius:</translation>
    </message>
    <message>
        <source>Poloměr r1 (0 = rovina):</source>
        <translation>Radius r1 (0 = flat):</translation>
    </message>
    <message>
        <source>Poloměr r2 (0 = rovina):</source>
        <translation>Radius r2 (0 = flat):</translation>
    </message>
    <message>
        <source>Tloušťka ve středu:</source>
        <translation>Centre thickness:</translation>
    </message>
    <message>
        <source>Poloviční průměr:</source>
        <translation>Semi-diameter:</translation>
    </message>
    <message>
        <source>Tloušťka:</source>
        <translation>Thickness:</translation>
    </message>
    <message>
        <source>Poloviční výška:</source>
        <translation>Half-height:</translation>
    </message>
    <message>
        <source>Natočení:</source>
        <translation>Rotation:</translation>
    </message>
    <message>
        <source>Těžiště x:</source>
        <translation>Centroid x:</translation>
    </message>
    <message>
        <source>Těžiště y:</source>
        <translation>Centroid y:</translation>
    </message>
    <message>
        <source>Lámavý úhel:</source>
        <translation>Apex angle:</translation>
    </message>
    <message>
        <source>Délka ramene:</source>
        <translation>Side length:</translation>
    </message>
    <message>
        <source>První konec x:</source>
        <translation>First end x:</translation>
    </message>
    <message>
        <source>První konec y:</source>
        <translation>First end y:</translation>
    </message>
    <message>
        <source>Druhý konec x:</source>
        <translation>Second end x:</translation>
    </message>
    <message>
        <source>Druhý konec y:</source>
        <translation>Second end y:</translation>
    </message>
    <message>
        <source>vlastní n</source>
        <translation>custom n</translation>
    </message>
    <message>
        <source>voda</source>
        <translation>water</translation>
    </message>
    <message>
        <source>diamant</source>
        <translation>diamond</translation>
    </message>
    <message>
        <source>x = %1 mm, y = %2 mm</source>
        <translation>x = %1 mm, y = %2 mm</translation>
    </message>
    <message>
        <source>Měřítko: vzdálenost %1 mm, úhel %2° od osy</source>
        <translation>Ruler: distance %1 mm, angle %2° from the axis</translation>
    </message>
    <message>
        <source>&amp;Soubor</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Nový</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Otevřít pokus…</source>
        <translation>&amp;Open experiment…</translation>
    </message>
    <message>
        <source>&amp;Příklady</source>
        <translation>E&amp;xamples</translation>
    </message>
    <message>
        <source>&amp;Uložit pokus…</source>
        <translation>&amp;Save experiment…</translation>
    </message>
    <message>
        <source>Uložit &amp;obrázek…</source>
        <translation>Save &amp;picture…</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>&amp;Zavřít</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Úp&amp;ravy</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Zpět</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>Z&amp;novu</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z</source>
        <translation>Ctrl+Shift+Z</translation>
    </message>
    <message>
        <source>&amp;Odstranit prvek</source>
        <translation>&amp;Delete element</translation>
    </message>
    <message>
        <source>Odstranění prvku</source>
        <translation>Delete element</translation>
    </message>
    <message>
        <source>Přidat &amp;prvek</source>
        <translation>&amp;Add element</translation>
    </message>
    <message>
        <source>Přidání prvku %1</source>
        <translation>Add %1</translation>
    </message>
    <message>
        <source>&amp;Zobrazit</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Přizpůsobit</source>
        <translation>&amp;Fit to view</translation>
    </message>
    <message>
        <source>Ctrl+0</source>
        <translation>Ctrl+0</translation>
    </message>
    <message>
        <source>&amp;Měřítko</source>
        <translation>&amp;Ruler</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>Prvky na lavici</source>
        <translation>Elements on the bench</translation>
    </message>
    <message>
        <source>Prvky zleva doprava; vybraný prvek lze upravit níže.</source>
        <translation>The elements from left to right; the selected one can be edited below.</translation>
    </message>
    <message>
        <source>Vybraný prvek</source>
        <translation>Selected element</translation>
    </message>
    <message>
        <source>Zdroj a světlo</source>
        <translation>Source and light</translation>
    </message>
    <message>
        <source>rovnoběžný svazek</source>
        <translation>parallel beam</translation>
    </message>
    <message>
        <source>bodový zdroj</source>
        <translation>point source</translation>
    </message>
    <message>
        <source>Zdroj světla</source>
        <translation>Light source</translation>
    </message>
    <message>
        <source>Počet paprsků</source>
        <translation>Number of rays</translation>
    </message>
    <message>
        <source>Index lomu okolí n1</source>
        <translation>Refractive index of the surroundings n1</translation>
    </message>
    <message>
        <source>Okolí n&amp;1:</source>
        <translation>Surroundings n&amp;1:</translation>
    </message>
    <message>
        <source>Bílé světlo (C, d, F)</source>
        <translation>White light (C, d, F)</translation>
    </message>
    <message>
        <source>Sledovat totální odraz</source>
        <translation>Follow total internal reflection</translation>
    </message>
    <message>
        <source>Totálně odražený paprsek pokračuje odražený, nejvýš daný počet odrazů; jinak končí na rozhraní.</source>
        <translation>A totally reflected ray goes on reflected, up to the given number of reflections; otherwise it ends at the surface.</translation>
    </message>
    <message>
        <source>Nejvýš odrazů</source>
        <translation>Most reflections</translation>
    </message>
    <message>
        <source>poloha na stínítku [mm]</source>
        <translation>position on the screen [mm]</translation>
    </message>
    <message>
        <source>paprsků</source>
        <translation>rays</translation>
    </message>
    <message>
        <source>Ozáření stínítka</source>
        <translation>Irradiance of the screen</translation>
    </message>
    <message>
        <source>Změna zdroje</source>
        <translation>Change source</translation>
    </message>
    <message>
        <source>Změna počtu paprsků</source>
        <translation>Change number of rays</translation>
    </message>
    <message>
        <source>Změna indexu lomu okolí</source>
        <translation>Change index of the surroundings</translation>
    </message>
    <message>
        <source>Bílé světlo</source>
        <translation>White light</translation>
    </message>
    <message>
        <source>Sledování odrazů</source>
        <translation>Follow reflections</translation>
    </message>
    <message>
        <source>%1, x = %2 mm</source>
        <translation>%1, x = %2 mm</translation>
    </message>
    <message>
        <source>Klepněte na prvek v pohledu nebo v seznamu.</source>
        <translation>Click an element in the view or in the list.</translation>
    </message>
    <message>
        <source>Tuto hodnotu prvek mít nemůže: čočka s těmito poloměry, tloušťkou a průměrem nejde vyrobit.</source>
        <translation>The element cannot take this value: no lens can be made with these radii, thickness and diameter.</translation>
    </message>
    <message>
        <source>Změna hodnoty prvku</source>
        <translation>Change element</translation>
    </message>
    <message>
        <source>Materiál</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Změna materiálu</source>
        <translation>Change material</translation>
    </message>
    <message>
        <source>Materiál:</source>
        <translation>Material:</translation>
    </message>
    <message>
        <source>Index lomu n</source>
        <translation>Refractive index n</translation>
    </message>
    <message>
        <source>Změna indexu lomu</source>
        <translation>Change refractive index</translation>
    </message>
    <message>
        <source>Vlastní n:</source>
        <translation>Custom n:</translation>
    </message>
    <message>
        <source>Poloviční &amp;výška:</source>
        <translation>&amp;Half-height:</translation>
    </message>
    <message>
        <source>Poloviční výška svazku</source>
        <translation>Beam half-height</translation>
    </message>
    <message>
        <source>Sklon svazku k ose</source>
        <translation>Tilt of the beam to the axis</translation>
    </message>
    <message>
        <source>Poloviční úhel &amp;kužele:</source>
        <translation>Cone &amp;half-angle:</translation>
    </message>
    <message>
        <source>Poloviční úhel kužele paprsků</source>
        <translation>Half-angle of the cone of rays</translation>
    </message>
    <message>
        <source>Směr osy kužele od osy lavice</source>
        <translation>Direction of the cone&apos;s axis from the bench&apos;s axis</translation>
    </message>
    <message>
        <source>Na lavici není stínítko: přidejte je z nabídky „Přidat prvek“.</source>
        <translation>There is no screen on the bench: add one from “Add element”.</translation>
    </message>
    <message>
        <source>Na stínítko nedopadá žádný paprsek.</source>
        <translation>No ray reaches the screen.</translation>
    </message>
    <message>
        <source>Stopa na stínítku je široká %1 mm; dopadá %2 z %3 paprsků.</source>
        <translation>The spot on the screen is %1 mm wide; %2 of %3 rays reach it.</translation>
    </message>
    <message>
        <source>nový pokus</source>
        <translation>new experiment</translation>
    </message>
    <message>
        <source>Optická lavice – %1[*]</source>
        <translation>Optical bench – %1[*]</translation>
    </message>
    <message>
        <source>Nový pokus.</source>
        <translation>New experiment.</translation>
    </message>
    <message>
        <source>Otevřít pokus</source>
        <translation>Open experiment</translation>
    </message>
    <message>
        <source>Pokusy Lumery (*.json);;Všechny soubory (*)</source>
        <translation>Lumera experiments (*.json);;All files (*)</translation>
    </message>
    <message>
        <source>Pokus %1 nelze otevřít: %2.</source>
        <translation>The experiment %1 cannot be opened: %2.</translation>
    </message>
    <message>
        <source>soubor je větší než 4 MB</source>
        <translation>the file is larger than 4 MB</translation>
    </message>
    <message>
        <source>Otevřen pokus %1.</source>
        <translation>Opened the experiment %1.</translation>
    </message>
    <message>
        <source>pokus.json</source>
        <translation>experiment.json</translation>
    </message>
    <message>
        <source>Uložit pokus</source>
        <translation>Save experiment</translation>
    </message>
    <message>
        <source>Pokusy Lumery (*.json)</source>
        <translation>Lumera experiments (*.json)</translation>
    </message>
    <message>
        <source>Pokus %1 nelze uložit: %2.</source>
        <translation>The experiment %1 cannot be saved: %2.</translation>
    </message>
    <message>
        <source>Pokus uložen: %1</source>
        <translation>Experiment saved: %1</translation>
    </message>
    <message>
        <source>Uložit obrázek</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>opticka-lavice.png</source>
        <translation>optical-bench.png</translation>
    </message>
    <message>
        <source>Obrázek uložen: %1</source>
        <translation>Picture saved: %1</translation>
    </message>
    <message>
        <source>Optická lavice</source>
        <translation>Optical bench</translation>
    </message>
    <message>
        <source>Pokus obsahuje neuložené změny. Uložit je?</source>
        <translation>The experiment has unsaved changes. Save them?</translation>
    </message>
    <message>
        <source>Zdro&amp;j:</source>
        <translation>&amp;Source:</translation>
    </message>
    <message>
        <source>P&amp;aprsků:</source>
        <translation>&amp;Rays:</translation>
    </message>
    <message>
        <source>Sk&amp;lon:</source>
        <translation>&amp;Tilt:</translation>
    </message>
    <message>
        <source>S&amp;měr:</source>
        <translation>&amp;Direction:</translation>
    </message>
    <message>
        <source>Rovnoběžný svazek, nebo bodový zdroj; obojí lze v pohledu táhnout.</source>
        <translation>A parallel beam or a point source; either can be dragged in the view.</translation>
    </message>
    <message>
        <source>Počet paprsků zdroje, 1 až %1.</source>
        <translation>The number of rays from the source, 1 to %1.</translation>
    </message>
    <message>
        <source>Index lomu prostředí kolem prvků, stejný pro všechny vlnové délky.</source>
        <translation>The refractive index of the medium around the elements, the same at every wavelength.</translation>
    </message>
    <message>
        <source>Paprsky čar C (656,3 nm), d (587,6 nm) a F (486,1 nm), každá s indexem lomu skla.</source>
        <translation>Rays of the C (656.3 nm), d (587.6 nm) and F (486.1 nm) lines, each with the glass&apos;s index for it.</translation>
    </message>
    <message>
        <source>Kolikrát se paprsek nejvýš odrazí, než skončí.</source>
        <translation>How many times a ray may be reflected before it ends.</translation>
    </message>
    <message>
        <source>Kolik paprsků dopadá na každý úsek stínítka, od jeho prvního konce.</source>
        <translation>How many rays land on each stretch of the screen, from its first end.</translation>
    </message>
    <message>
        <source>%1 od %2 do %3%4; s desetinnou tečkou i čárkou.</source>
        <translation>%1 from %2 to %3%4; with a decimal point or comma.</translation>
    </message>
    <message>
        <source>Sklo z katalogu (index lomu podle vlnové délky), nebo vlastní n bez disperze.</source>
        <translation>A catalogue glass (its index by the wavelength), or a custom n without dispersion.</translation>
    </message>
    <message>
        <source>Index lomu prvku, je-li materiál „vlastní n“.</source>
        <translation>The element&apos;s refractive index where the material is “custom n”.</translation>
    </message>
    <message>
        <source>Okrajové paprsky svazku jsou v této výšce nad a pod jeho osou.</source>
        <translation>The outermost rays of the beam are this far above and below its axis.</translation>
    </message>
    <message>
        <source>Úhel svazku s osou lavice, kladný nahoru.</source>
        <translation>The angle of the beam to the bench&apos;s axis, positive upwards.</translation>
    </message>
    <message>
        <source>Okrajové paprsky svírají tento úhel s osou kužele.</source>
        <translation>The outermost rays make this angle with the cone&apos;s axis.</translation>
    </message>
    <message>
        <source>Úhel osy kužele s osou lavice, kladný nahoru.</source>
        <translation>The angle of the cone&apos;s axis to the bench&apos;s axis, positive upwards.</translation>
    </message>
</context>
<context>
    <name>lumera::CanvasTools</name>
    <message>
        <source>Uložit obrázek</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Uložit graf</source>
        <translation>Save plot</translation>
    </message>
    <message>
        <source>Obrázek uložen</source>
        <translation>Picture saved</translation>
    </message>
    <message>
        <source>Obrázek zkopírován</source>
        <translation>Picture copied</translation>
    </message>
    <message>
        <source>Obrázek plátna je ve schránce.</source>
        <translation>The canvas is on the clipboard.</translation>
    </message>
    <message>
        <source>lumera-graf.png</source>
        <extracomment>The file name that the save dialog offers, in the user&apos;s language</extracomment>
        <translation>lumera-plot.png</translation>
    </message>
</context>
<context>
    <name>lumera::CanvasView</name>
    <message>
        <source>bod</source>
        <translation>point</translation>
    </message>
    <message>
        <source>body</source>
        <translation>points</translation>
    </message>
    <message>
        <source>bodů</source>
        <translation>points</translation>
    </message>
    <message>
        <source>přímku</source>
        <translation>line</translation>
    </message>
    <message>
        <source>přímky</source>
        <translation>lines</translation>
    </message>
    <message>
        <source>přímek</source>
        <translation>lines</translation>
    </message>
    <message>
        <source>kružnici</source>
        <translation>circle</translation>
    </message>
    <message>
        <source>kružnice</source>
        <translation>circles</translation>
    </message>
    <message>
        <source>kružnic</source>
        <translation>circles</translation>
    </message>
    <message>
        <source>Scéna na plátně je prázdná.</source>
        <translation>The canvas is empty.</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <extracomment>Joins the last of the kinds in the scene&apos;s description: &quot;1 bod, 45 přímek a 1 kružnici&quot;.</extracomment>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>Scéna na plátně obsahuje %1.</source>
        <translation>The canvas shows %1.</translation>
    </message>
</context>
<context>
    <name>lumera::Demonstrations</name>
    <message>
        <source>f [mm]</source>
        <translation>f [mm]</translation>
    </message>
    <message>
        <source>Projet shora</source>
        <translation>Sweep</translation>
    </message>
    <message>
        <source>Bodovy bez krokovani</source>
        <translation>Point source</translation>
    </message>
    <message>
        <source>Plosny bez krokovani</source>
        <translation>Parallel beam</translation>
    </message>
    <message>
        <source>Dvě čočky</source>
        <translation>Two lenses</translation>
    </message>
    <message>
        <source>Poloha druhé čočky</source>
        <translation>Position of the second lens</translation>
    </message>
</context>
<context>
    <name>lumera::Demos</name>
    <message>
        <source>bod%1</source>
        <extracomment>The name of a point, &quot;bod&quot; and its number: bod0, bod1, ...</extracomment>
        <translation>point%1</translation>
    </message>
    <message>
        <source>Přidání bodu</source>
        <translation>Point added</translation>
    </message>
    <message>
        <source>Bod byl přidán jako %1.</source>
        <translation>The point was added as %1.</translation>
    </message>
    <message>
        <source>Přidání kružnice</source>
        <translation>Circle added</translation>
    </message>
    <message>
        <source>Kružnice byla přidána jako číslo %1.</source>
        <translation>The circle was added as number %1.</translation>
    </message>
</context>
<context>
    <name>lumera::EntryPanel</name>
    <message>
        <source>x:</source>
        <translation>x:</translation>
    </message>
    <message>
        <source>y:</source>
        <translation>y:</translation>
    </message>
    <message>
        <source>barva:</source>
        <translation>colour:</translation>
    </message>
    <message>
        <source>směr:</source>
        <translation>along:</translation>
    </message>
    <message>
        <source>bodem č.:</source>
        <translation>through:</translation>
    </message>
    <message>
        <source>střed:</source>
        <translation>centre:</translation>
    </message>
    <message>
        <source>m:</source>
        <translation>m:</translation>
    </message>
    <message>
        <source>n:</source>
        <translation>n:</translation>
    </message>
    <message>
        <source>r:</source>
        <translation>r:</translation>
    </message>
    <message>
        <source>Černá</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Kaštanová</source>
        <translation>Maroon</translation>
    </message>
    <message>
        <source>Zelená</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Olivová</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>Námořnická</source>
        <translation>Navy</translation>
    </message>
    <message>
        <source>Purpurová</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Modrozelená</source>
        <translation>Teal</translation>
    </message>
    <message>
        <source>Šedá</source>
        <translation>Grey</translation>
    </message>
    <message>
        <source>Stříbrná</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>Červená</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Limetková</source>
        <translation>Lime</translation>
    </message>
    <message>
        <source>Žlutá</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Modrá</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Fuchsiová</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Azurová</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>Bílá</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Mátová</source>
        <translation>Mint green</translation>
    </message>
    <message>
        <source>Nebeská modř</source>
        <translation>Sky blue</translation>
    </message>
    <message>
        <source>Krémová</source>
        <translation>Cream</translation>
    </message>
    <message>
        <source>Středně šedá</source>
        <translation>Medium grey</translation>
    </message>
    <message>
        <source>Barva tlačítka</source>
        <translation>Button face</translation>
    </message>
    <message>
        <source>Barva okna</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>Text okna</source>
        <translation>Window text</translation>
    </message>
    <message>
        <source>Zvýraznění</source>
        <translation>Highlight</translation>
    </message>
    <message>
        <source>Bod</source>
        <translation>Point</translation>
    </message>
    <message>
        <source>Přímka</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Kružnice</source>
        <translation>Circle</translation>
    </message>
    <message>
        <source>zvolte bod</source>
        <translation>choose…</translation>
    </message>
    <message>
        <source>zadat kurzorem</source>
        <translation>pick on canvas</translation>
    </message>
    <message>
        <source>Přidej bod</source>
        <translation>Add point</translation>
    </message>
    <message>
        <source>Přidej přímku</source>
        <translation>Add line</translation>
    </message>
    <message>
        <source>lomit</source>
        <translation>refract</translation>
    </message>
    <message>
        <source>Přidej kružnici</source>
        <translation>Add circle</translation>
    </message>
    <message>
        <source>Zadejte reálné číslo.</source>
        <translation>Enter a real number.</translation>
    </message>
    <message>
        <source>Zadejte reálná čísla.</source>
        <translation>Enter real numbers.</translation>
    </message>
    <message>
        <source>Zadejte kladný poloměr.</source>
        <translation>Enter a positive radius.</translation>
    </message>
    <message>
        <source>Zadejte nenulový směrový vektor.</source>
        <translation>Enter a non-zero direction vector.</translation>
    </message>
    <message>
        <source>Vyberte bod, kterým má přímka procházet.</source>
        <translation>Choose the point the line passes through.</translation>
    </message>
    <message>
        <source>Přidání přímky</source>
        <translation>Line added</translation>
    </message>
    <message>
        <source>Přímka byla přidána jako číslo %1</source>
        <translation>The line was added as number %1</translation>
    </message>
    <message>
        <source>Nejprve vložte alespoň jeden bod</source>
        <translation>Enter at least one point first</translation>
    </message>
    <message>
        <source>Zadávání bodu kurzorem je aktivní. Zvolte bod a klikněte na něj.</source>
        <translation>Picking the point on the canvas is on. Click where the point is to be.</translation>
    </message>
    <message>
        <source>Zadávání středu kružnice kurzorem je aktivní. Zvolte bod a klikněte na něj.</source>
        <translation>Picking the centre on the canvas is on. Click where the centre is to be.</translation>
    </message>
    <message>
        <source>Zvolte barvu bodu a potvrďte. Změnu provedete opětovným stiskem tlačítka &quot;zadat kurzorem&quot;.</source>
        <translation>Choose the colour of the point and confirm. To pick another place, press &quot;pick on canvas&quot; again.</translation>
    </message>
    <message>
        <source>Zvolte poloměr a potvrďte. Změnu provedete opětovným stiskem tlačítka &quot;zadat kurzorem&quot;.</source>
        <translation>Choose the radius and confirm. To pick another centre, press &quot;pick on canvas&quot; again.</translation>
    </message>
</context>
<context>
    <name>lumera::Errors</name>
    <message>
        <source>Neplatná operace s reálnými čísly.</source>
        <translation>Invalid operation on real numbers.</translation>
    </message>
    <message>
        <source>Dělení nulou.</source>
        <translation>Division by zero.</translation>
    </message>
    <message>
        <source>Přetečení: číslo je příliš velké pro výpočet nebo kreslení.</source>
        <translation>Overflow: a number is too large to compute or draw.</translation>
    </message>
    <message>
        <source>%1 není platné reálné číslo.</source>
        <translation>%1 is not a valid real number.</translation>
    </message>
</context>
<context>
    <name>lumera::ExperimentFile</name>
    <message>
        <source>zdroj: %1</source>
        <extracomment>A message about the source of the light: &quot;zdroj: &lt;what is wrong&gt;&quot;</extracomment>
        <translation>source: %1</translation>
    </message>
    <message>
        <source>prvek %1: %2</source>
        <extracomment>A message about an element, counted from 1: &quot;prvek 2: &lt;what is wrong&gt;&quot;</extracomment>
        <translation>element %1: %2</translation>
    </message>
    <message>
        <source>chybí pole „%1“ u zdroje</source>
        <translation>the field “%1” of the source is missing</translation>
    </message>
    <message>
        <source>chybí pole „%1“ u prvku %2</source>
        <translation>the field “%1” of element %2 is missing</translation>
    </message>
    <message>
        <source>chybí pole „%1“</source>
        <translation>the field “%1” is missing</translation>
    </message>
    <message>
        <source>číslo</source>
        <translation>a number</translation>
    </message>
    <message>
        <source>true, nebo false</source>
        <translation>true or false</translation>
    </message>
    <message>
        <source>text v uvozovkách</source>
        <translation>a text in quotes</translation>
    </message>
    <message>
        <source>objekt JSON ve složených závorkách</source>
        <translation>a JSON object in braces</translation>
    </message>
    <message>
        <source>seznam v hranatých závorkách</source>
        <translation>a list in square brackets</translation>
    </message>
    <message>
        <source>pole „%1“ u zdroje má být %2</source>
        <extracomment>%2 is what the field must hold: a number, true or false, a text...</extracomment>
        <translation>the field “%1” of the source must be %2</translation>
    </message>
    <message>
        <source>pole „%1“ u prvku %2 má být %3</source>
        <translation>the field “%1” of element %2 must be %3</translation>
    </message>
    <message>
        <source>pole „%1“ má být %2</source>
        <translation>the field “%1” must be %2</translation>
    </message>
    <message>
        <source>%1 %2 mm je mimo rozsah %3–%4 mm</source>
        <extracomment>&quot;&lt;quantity&gt; &lt;value&gt; mm je mimo rozsah &lt;min&gt;–&lt;max&gt; mm&quot;</extracomment>
        <translation>the %1, %2 mm, is outside the range %3–%4 mm</translation>
    </message>
    <message>
        <source>%1 %2° je mimo rozsah %3–%4°</source>
        <translation>the %1, %2°, is outside the range %3–%4°</translation>
    </message>
    <message>
        <source>%1 %2 je mimo rozsah %3–%4</source>
        <translation>the %1, %2, is outside the range %3–%4</translation>
    </message>
    <message>
        <source>%1 %2 není celé číslo</source>
        <extracomment>&quot;&lt;quantity&gt; &lt;value&gt; není celé číslo&quot;</extracomment>
        <translation>the %1, %2, is not a whole number</translation>
    </message>
    <message>
        <source>%1 není konečné číslo</source>
        <translation>the %1 is not a finite number</translation>
    </message>
    <message>
        <source>poloha x</source>
        <translation>x position</translation>
    </message>
    <message>
        <source>poloha y</source>
        <translation>y position</translation>
    </message>
    <message>
        <source>neznámý materiál %1 (známé jsou custom, BK7, F2, water, diamond)</source>
        <extracomment>The names listed stay as the file writes them.</extracomment>
        <translation>the material %1 is unknown (the known ones are custom, BK7, F2, water, diamond)</translation>
    </message>
    <message>
        <source>index lomu</source>
        <translation>refractive index</translation>
    </message>
    <message>
        <source>%1 %2 mm má být 0 (rovinná plocha), nebo co do velikosti nejméně %3 mm</source>
        <translation>the %1, %2 mm, must be 0 (a flat surface) or at least %3 mm either way</translation>
    </message>
    <message>
        <source>poloměr první plochy</source>
        <translation>radius of the first surface</translation>
    </message>
    <message>
        <source>poloměr druhé plochy</source>
        <translation>radius of the second surface</translation>
    </message>
    <message>
        <source>tloušťka</source>
        <translation>thickness</translation>
    </message>
    <message>
        <source>poloviční výška</source>
        <translation>half height</translation>
    </message>
    <message>
        <source>%1 %2 mm je menší než poloviční výška čočky %3 mm</source>
        <translation>the %1, %2 mm, is smaller than the lens’s half height, %3 mm</translation>
    </message>
    <message>
        <source>plochy čočky se protínají před jejím okrajem (tloušťka na okraji %1 mm); je třeba větší tloušťka nebo menší poloviční výška</source>
        <translation>the lens’s surfaces cross before its rim (edge thickness %1 mm); it needs a greater thickness or a smaller half height</translation>
    </message>
    <message>
        <source>prvek %1 má být objekt JSON ve složených závorkách</source>
        <translation>element %1 must be a JSON object in braces</translation>
    </message>
    <message>
        <source>poloměr</source>
        <translation>radius</translation>
    </message>
    <message>
        <source>sklon</source>
        <translation>tilt</translation>
    </message>
    <message>
        <source>lámavý úhel</source>
        <translation>apex angle</translation>
    </message>
    <message>
        <source>délka strany</source>
        <translation>side length</translation>
    </message>
    <message>
        <source>natočení</source>
        <translation>rotation</translation>
    </message>
    <message>
        <source>poloha x konce</source>
        <translation>x position of an end</translation>
    </message>
    <message>
        <source>poloha y konce</source>
        <translation>y position of an end</translation>
    </message>
    <message>
        <source>stínítko je dlouhé %1 mm, nejméně má mít %2 mm</source>
        <translation>the screen is %1 mm long; it must be at least %2 mm</translation>
    </message>
    <message>
        <source>střed stínítka leží dál než %1 mm od počátku</source>
        <translation>the screen’s midpoint lies farther than %1 mm from the origin</translation>
    </message>
    <message>
        <source>neznámý druh prvku %1</source>
        <translation>the kind of element %1 is unknown</translation>
    </message>
    <message>
        <source>počet paprsků</source>
        <translation>number of rays</translation>
    </message>
    <message>
        <source>poloviční výška svazku</source>
        <translation>half height of the beam</translation>
    </message>
    <message>
        <source>poloviční úhel vějíře</source>
        <translation>half angle of the fan</translation>
    </message>
    <message>
        <source>směr</source>
        <translation>direction</translation>
    </message>
    <message>
        <source>neznámý druh zdroje %1</source>
        <translation>the kind of source %1 is unknown</translation>
    </message>
    <message>
        <source>soubor není pokus programu Lumera (chybí pole „format“)</source>
        <translation>the file is not a Lumera experiment (the field “format” is missing)</translation>
    </message>
    <message>
        <source>soubor není pokus programu Lumera (formát %1)</source>
        <translation>the file is not a Lumera experiment (format %1)</translation>
    </message>
    <message>
        <source>verze souboru %1 není celé číslo</source>
        <translation>the file’s version, %1, is not a whole number</translation>
    </message>
    <message>
        <source>soubor je z novější verze programu (verze %1)</source>
        <translation>the file is from a newer version of the program (version %1)</translation>
    </message>
    <message>
        <source>neznámá verze souboru %1</source>
        <translation>unknown file version %1</translation>
    </message>
    <message>
        <source>soubor je větší než %1 MB</source>
        <translation>the file is larger than %1 MB</translation>
    </message>
    <message>
        <source>soubor je prázdný</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>soubor není ve formátu JSON: %1 (znak %2)</source>
        <extracomment>%1 is the JSON reader&apos;s own description of the fault, %2 where it is in the file</extracomment>
        <translation>the file is not JSON: %1 (character %2)</translation>
    </message>
    <message>
        <source>soubor není pokus programu Lumera (není v něm objekt JSON ve složených závorkách)</source>
        <translation>the file is not a Lumera experiment (it holds no JSON object in braces)</translation>
    </message>
    <message>
        <source>index lomu okolí</source>
        <translation>refractive index of the surroundings</translation>
    </message>
    <message>
        <source>nejvyšší počet odrazů</source>
        <translation>greatest number of reflections</translation>
    </message>
    <message>
        <source>pokus má %1 prvků, nejvýše smí mít %2</source>
        <translation>the experiment has %1 elements; it may have at most %2</translation>
    </message>
    <message>
        <source>Bodový zdroj a kulová čočka</source>
        <translation>Point source and a ball lens</translation>
    </message>
    <message>
        <source>Rovnoběžný svazek a kulová čočka</source>
        <translation>Parallel beam and a ball lens</translation>
    </message>
    <message>
        <source>Dvě čočky</source>
        <translation>Two lenses</translation>
    </message>
    <message>
        <source>Plankonvexní čočka obrácená oběma stranami</source>
        <translation>A plano-convex lens turned both ways</translation>
    </message>
    <message>
        <source>Hranol v bílém světle</source>
        <translation>A prism in white light</translation>
    </message>
    <message>
        <source>Totální odraz v desce</source>
        <translation>Total reflection in a plate</translation>
    </message>
    <message>
        <source>„%1“</source>
        <extracomment>Quotation marks about a text from the file</extracomment>
        <translation>“%1”</translation>
    </message>
</context>
<context>
    <name>lumera::LiveExperiment</name>
    <message>
        <source>vlastní n</source>
        <translation>custom n</translation>
    </message>
    <message>
        <source>voda</source>
        <translation>water</translation>
    </message>
    <message>
        <source>diamant</source>
        <translation>diamond</translation>
    </message>
    <message>
        <source>Živý pokus</source>
        <translation>Live experiment</translation>
    </message>
    <message>
        <source>rovnoběžný svazek</source>
        <translation>parallel beam</translation>
    </message>
    <message>
        <source>bodový zdroj</source>
        <translation>point source</translation>
    </message>
    <message>
        <source>Zdroj světla</source>
        <translation>Light source</translation>
    </message>
    <message>
        <source>Počet paprsků</source>
        <translation>Number of rays</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>Poloviční výška svazku</source>
        <translation>Beam half-height</translation>
    </message>
    <message>
        <source>Index lomu %1, posuvník</source>
        <translation>Refractive index %1, slider</translation>
    </message>
    <message>
        <source>Index lomu %1</source>
        <translation>Refractive index %1</translation>
    </message>
    <message>
        <source>Materiál čočky</source>
        <translation>Lens material</translation>
    </message>
    <message>
        <source>Bílé světlo</source>
        <translation>White light</translation>
    </message>
    <message>
        <source>čočka</source>
        <translation>lens</translation>
    </message>
    <message>
        <source>okraj čočky</source>
        <translation>lens rim</translation>
    </message>
    <message>
        <source>zdroj</source>
        <translation>source</translation>
    </message>
    <message>
        <source>Šipkami posouvat</source>
        <translation>Arrow keys move</translation>
    </message>
    <message>
        <source>Uložit obrázek…</source>
        <translation>Save picture…</translation>
    </message>
    <message>
        <source>Zpráva</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;Zdroj:</source>
        <translation>&amp;Source:</translation>
    </message>
    <message>
        <source>&amp;Paprsků:</source>
        <translation>&amp;Rays:</translation>
    </message>
    <message>
        <source>Poloviční &amp;výška svazku:</source>
        <translation>Beam &amp;half-height:</translation>
    </message>
    <message>
        <source>Šipkami &amp;posouvat:</source>
        <translation>Arrow keys &amp;move:</translation>
    </message>
    <message>
        <source>n&amp;1:</source>
        <translation>n&amp;1:</translation>
    </message>
    <message>
        <source>n&amp;2:</source>
        <translation>n&amp;2:</translation>
    </message>
    <message>
        <source>&amp;Materiál čočky:</source>
        <translation>Lens &amp;material:</translation>
    </message>
    <message>
        <source>Uložit obrázek</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Obrázek uložen: %1</source>
        <translation>Picture saved: %1</translation>
    </message>
    <message>
        <source>zivy-pokus.png</source>
        <extracomment>The file name that the save dialog offers, in the user&apos;s language</extracomment>
        <translation>live-experiment.png</translation>
    </message>
    <message>
        <source>&amp;Výška okrajového paprsku:</source>
        <translation>&amp;Marginal ray height:</translation>
    </message>
    <message>
        <source>Výška okrajového paprsku u středu čočky</source>
        <translation>Height of the marginal ray at the lens centre</translation>
    </message>
    <message>
        <source>Okrajové paprsky svazku jsou v této výšce nad a pod osou.</source>
        <translation>The outermost rays of the beam are this far above and below the axis.</translation>
    </message>
    <message>
        <source>Clona bodového zdroje: přímky jeho okrajových paprsků míjejí střed čočky v této vzdálenosti (nejvýše poloměr).</source>
        <translation>Aperture of the point source: the lines of its outermost rays pass this far from the lens centre (at most the radius).</translation>
    </message>
    <message>
        <source>Expozice</source>
        <translation>Exposure</translation>
    </message>
    <message>
        <source>Jak jasně se kreslí světlo paprsků: doprava jasněji, čtyři kroky na dvojnásobek</source>
        <translation>How brightly the rays&apos; light is drawn: brighter to the right, four steps to a doubling</translation>
    </message>
    <message>
        <source>automaticky</source>
        <translation>automatic</translation>
    </message>
    <message>
        <source>Automatická expozice</source>
        <translation>Automatic exposure</translation>
    </message>
    <message>
        <source>Expozice zvolená tak, aby nejjasnější 1 % osvětlených bodů teprve začínalo bělet</source>
        <translation>An exposure chosen so that only the brightest 1 % of lit pixels begin to turn white</translation>
    </message>
    <message>
        <source>&amp;Expozice:</source>
        <translation>&amp;Exposure:</translation>
    </message>
    <message>
        <source>C, d, F</source>
        <translation>C, d, F</translation>
    </message>
    <message>
        <source>Spektrum</source>
        <translation>Spectrum</translation>
    </message>
    <message>
        <source>Složení bílého světla</source>
        <translation>Make-up of white light</translation>
    </message>
    <message>
        <source>Bílé světlo jako tři Fraunhoferovy čáry C, d, F, nebo jako spektrum %1 vlnových délek od 400 do 700 nm, každá ve své barvě</source>
        <translation>White light as the three Fraunhofer lines C, d, F, or as a spectrum of %1 wavelengths from 400 to 700 nm, each in its own colour</translation>
    </message>
</context>
<context>
    <name>lumera::LivePlot</name>
    <message>
        <source>Graf průsečíků pokusu</source>
        <translation>Axis crossings in the experiment</translation>
    </message>
    <message>
        <source>výška paprsku [mm]</source>
        <translation>ray height [mm]</translation>
    </message>
    <message>
        <source>průsečík s osou [mm]</source>
        <translation>axis crossing [mm]</translation>
    </message>
    <message>
        <source>%1 %2 nm</source>
        <translation>%1 %2 nm</translation>
    </message>
    <message>
        <source>průsečíky paprsků s osou</source>
        <translation>rays crossing the axis</translation>
    </message>
    <message>
        <source>zdánlivý průsečík (dutý bod)</source>
        <translation>virtual crossing (hollow point)</translation>
    </message>
    <message>
        <source>čárkovaně: paraxiální obraz zdroje (skutečný)</source>
        <translation>dashed: paraxial image of the source (real)</translation>
    </message>
    <message>
        <source>čárkovaně: paraxiální ohniska (skutečná)</source>
        <translation>dashed: paraxial foci (real)</translation>
    </message>
    <message>
        <source>čárkovaně: paraxiální ohnisko (skutečné)</source>
        <translation>dashed: paraxial focus (real)</translation>
    </message>
    <message>
        <source>tečkovaně: paraxiální obraz zdroje (zdánlivý)</source>
        <translation>dotted: paraxial image of the source (virtual)</translation>
    </message>
    <message>
        <source>tečkovaně: paraxiální ohniska (zdánlivá)</source>
        <translation>dotted: paraxial foci (virtual)</translation>
    </message>
    <message>
        <source>tečkovaně: paraxiální ohnisko (zdánlivé)</source>
        <translation>dotted: paraxial focus (virtual)</translation>
    </message>
    <message>
        <source>vlnová délka [nm]</source>
        <translation>wavelength [nm]</translation>
    </message>
    <message>
        <source>paraxiální obraz zdroje podle vlnové délky</source>
        <translation>paraxial image of the source against wavelength</translation>
    </message>
    <message>
        <source>paraxiální ohnisko podle vlnové délky</source>
        <translation>paraxial focus against wavelength</translation>
    </message>
    <message>
        <source>žádné ohnisko v konečné vzdálenosti</source>
        <translation>no focus at a finite distance</translation>
    </message>
    <message>
        <source>obrazy zdroje skutečné i zdánlivé</source>
        <translation>images of the source, real and virtual</translation>
    </message>
    <message>
        <source>obrazy zdroje skutečné</source>
        <translation>images of the source, real</translation>
    </message>
    <message>
        <source>obrazy zdroje zdánlivé</source>
        <translation>images of the source, virtual</translation>
    </message>
    <message>
        <source>ohniska skutečná i zdánlivá</source>
        <translation>foci, real and virtual</translation>
    </message>
    <message>
        <source>ohniska skutečná</source>
        <translation>foci, real</translation>
    </message>
    <message>
        <source>ohniska zdánlivá</source>
        <translation>foci, virtual</translation>
    </message>
    <message>
        <source>paraxiální obraz zdroje [mm]</source>
        <translation>paraxial image of the source [mm]</translation>
    </message>
    <message>
        <source>paraxiální ohnisko [mm]</source>
        <translation>paraxial focus [mm]</translation>
    </message>
</context>
<context>
    <name>lumera::LiveReadout</name>
    <message>
        <source>Paraxiální ohnisko F′: %1 mm od středu čočky (skutečné)</source>
        <translation>Paraxial focus F′: %1 mm from the lens centre (real)</translation>
    </message>
    <message>
        <source>Paraxiální ohnisko F′: %1 mm od středu čočky (zdánlivé)</source>
        <translation>Paraxial focus F′: %1 mm from the lens centre (virtual)</translation>
    </message>
    <message>
        <source>Paraxiální ohnisko: v nekonečnu</source>
        <translation>Paraxial focus: at infinity</translation>
    </message>
    <message>
        <source>Paraxiální ohnisko: žádné (n1 = n2, paprsky se nelámou)</source>
        <translation>Paraxial focus: none (n1 = n2, the rays are not refracted)</translation>
    </message>
    <message>
        <source>Paraxiální obraz zdroje A′: %1 mm od středu čočky (skutečný)</source>
        <translation>Paraxial image of the source A′: %1 mm from the lens centre (real)</translation>
    </message>
    <message>
        <source>Paraxiální obraz zdroje A′: %1 mm od středu čočky (zdánlivý)</source>
        <translation>Paraxial image of the source A′: %1 mm from the lens centre (virtual)</translation>
    </message>
    <message>
        <source>Paraxiální obraz zdroje: v nekonečnu (paprsky vystupují rovnoběžně)</source>
        <translation>Paraxial image of the source: at infinity (the rays leave parallel)</translation>
    </message>
    <message>
        <source>Paraxiální obraz zdroje: žádný (n1 = n2, paprsky se nelámou)</source>
        <translation>Paraxial image of the source: none (n1 = n2, the rays are not refracted)</translation>
    </message>
    <message>
        <source>Okrajový paprsek: zdroj leží uvnitř čočky</source>
        <translation>Marginal ray: the source lies inside the lens</translation>
    </message>
    <message>
        <source>Okrajový paprsek: žádný paprsek, který čočkou prošel, osu neprotíná</source>
        <translation>Marginal ray: no ray through the lens crosses the axis</translation>
    </message>
    <message>
        <source>Okrajový paprsek ve výšce %1 mm protíná osu v M: %2 mm od středu</source>
        <translation>Marginal ray at height %1 mm crosses the axis at M, %2 mm from the centre</translation>
    </message>
    <message>
        <source>Okrajový paprsek ve výšce %1 mm protíná osu v M: %2 mm od středu (zdánlivý průsečík)</source>
        <translation>Marginal ray at height %1 mm crosses the axis at M, %2 mm from the centre (virtual crossing)</translation>
    </message>
    <message>
        <source>Okrajový paprsek protíná osu už uvnitř čočky: %1 mm od středu</source>
        <translation>Marginal ray already crosses the axis inside the lens, %1 mm from the centre</translation>
    </message>
    <message>
        <source>Podélná sférická vada M − A′: %1 mm</source>
        <translation>Longitudinal spherical aberration M − A′: %1 mm</translation>
    </message>
    <message>
        <source>Podélná sférická vada M − F′: %1 mm</source>
        <translation>Longitudinal spherical aberration M − F′: %1 mm</translation>
    </message>
    <message>
        <source>Vlastní n nemá disperzi: C, d i F se lámou stejně</source>
        <translation>A custom n has no dispersion: C, d and F are refracted alike</translation>
    </message>
    <message>
        <source>Obrazy zdroje [mm]: %1</source>
        <translation>Images of the source [mm]: %1</translation>
    </message>
    <message>
        <source>Ohniska [mm]: %1</source>
        <translation>Foci [mm]: %1</translation>
    </message>
    <message>
        <source>Podélná barevná vada s′(C) − s′(F): %1 mm</source>
        <translation>Longitudinal chromatic aberration s′(C) − s′(F): %1 mm</translation>
    </message>
    <message>
        <source>Podélná barevná vada f(C) − f(F): %1 mm</source>
        <translation>Longitudinal chromatic aberration f(C) − f(F): %1 mm</translation>
    </message>
    <message>
        <source>Paprsek se na rozhraní totálně odráží</source>
        <translation>The ray is totally internally reflected at the surface</translation>
    </message>
    <message>
        <source>%1 z %2 paprsků se na rozhraní totálně odráží</source>
        <translation>%1 of %2 rays are totally internally reflected at the surface</translation>
    </message>
    <message>
        <source>Zdroj mimo osu: vzdálenosti podél přímky zdroj – střed čočky (čárkovaně)</source>
        <translation>Source off the axis: distances along the line from the source through the lens centre (dashed)</translation>
    </message>
    <message>
        <source>Vzdálenosti od středu čočky, kladné ve směru světla</source>
        <translation>Distances from the lens centre, positive in the direction of the light</translation>
    </message>
    <message numerus="yes">
        <source>rovnoběžný svazek %n paprsků o poloviční výšce %1 mm</source>
        <translation>
            <numerusform>a parallel beam of %n ray with a half-height of %1 mm</numerusform>
            <numerusform>a parallel beam of %n rays with a half-height of %1 mm</numerusform>
        </translation>
    </message>
    <message>
        <source>bodový zdroj v bodě [%1; %2] mm</source>
        <translation>a point source at [%1; %2] mm</translation>
    </message>
    <message>
        <source>skutečné paraxiální ohnisko %1 mm od středu čočky</source>
        <translation>a real paraxial focus %1 mm from the lens centre</translation>
    </message>
    <message>
        <source>zdánlivé paraxiální ohnisko %1 mm od středu čočky</source>
        <translation>a virtual paraxial focus %1 mm from the lens centre</translation>
    </message>
    <message>
        <source>paraxiální ohnisko v nekonečnu</source>
        <translation>the paraxial focus at infinity</translation>
    </message>
    <message>
        <source>bez paraxiálního ohniska, protože n1 = n2</source>
        <translation>no paraxial focus, as n1 = n2</translation>
    </message>
    <message>
        <source>skutečný paraxiální obraz zdroje %1 mm od středu čočky</source>
        <translation>a real paraxial image of the source %1 mm from the lens centre</translation>
    </message>
    <message>
        <source>zdánlivý paraxiální obraz zdroje %1 mm od středu čočky</source>
        <translation>a virtual paraxial image of the source %1 mm from the lens centre</translation>
    </message>
    <message>
        <source>paraxiální obraz zdroje v nekonečnu</source>
        <translation>the paraxial image of the source at infinity</translation>
    </message>
    <message>
        <source>bez obrazu zdroje, protože n1 = n2</source>
        <translation>no image of the source, as n1 = n2</translation>
    </message>
    <message>
        <source>Kulová čočka o poloměru %1 mm se středem na ose v x = %2 mm, %3, %4.</source>
        <translation>A ball lens of radius %1 mm centred on the axis at x = %2 mm, %3, %4.</translation>
    </message>
    <message>
        <source>%1 nm</source>
        <translation>%1 nm</translation>
    </message>
    <message>
        <source>Vlastní n nemá disperzi: všechny vlnové délky se lámou stejně</source>
        <translation>Custom n has no dispersion: every wavelength is refracted alike</translation>
    </message>
    <message>
        <source>Podélná barevná vada s′(%1) − s′(%2): %3 mm</source>
        <translation>Longitudinal chromatic aberration s′(%1) − s′(%2): %3 mm</translation>
    </message>
    <message>
        <source>Podélná barevná vada f(%1) − f(%2): %3 mm</source>
        <translation>Longitudinal chromatic aberration f(%1) − f(%2): %3 mm</translation>
    </message>
</context>
<context>
    <name>lumera::LiveView</name>
    <message>
        <source>Pohled pokusu</source>
        <translation>Experiment view</translation>
    </message>
    <message>
        <source>F′</source>
        <translation>F′</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>%1 mm</source>
        <translation>%1 mm</translation>
    </message>
    <message>
        <source>A′</source>
        <translation>A′</translation>
    </message>
    <message>
        <source>Na obraz paprsků (%1 × %2 px) není dost paměti: zůstává předchozí.</source>
        <translation>Not enough memory for the picture of the rays (%1 × %2 px): the previous one stays.</translation>
    </message>
    <message>
        <source>Na obraz paprsků (%1 × %2 px) není dost paměti: paprsky nejsou vidět.</source>
        <translation>Not enough memory for the picture of the rays (%1 × %2 px): the rays are not shown.</translation>
    </message>
</context>
<context>
    <name>lumera::MainWindow</name>
    <message>
        <source>Lumera - Zobrazení lomem</source>
        <translation>Lumera - Imaging by refraction</translation>
    </message>
    <message>
        <source>Plátno</source>
        <translation>Canvas</translation>
    </message>
    <message>
        <source>Vykreslit</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>Souřadnicové osy</source>
        <translation>Coordinate axes</translation>
    </message>
    <message>
        <source>Reset plátna</source>
        <translation>Clear canvas</translation>
    </message>
    <message>
        <source>Objekty</source>
        <translation>Objects</translation>
    </message>
    <message>
        <source>Body</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Přímky</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>Kružnice</source>
        <translation>Circles</translation>
    </message>
    <message>
        <source>Vše</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Nastavení</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Celé</source>
        <translation>Full rays</translation>
    </message>
    <message>
        <source>Polo</source>
        <translation>Half rays</translation>
    </message>
    <message>
        <source>Šrafy</source>
        <translation>Hatching</translation>
    </message>
    <message>
        <source>Svislé</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Vodorovné</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>Diagonální</source>
        <translation>Diagonal</translation>
    </message>
    <message>
        <source>Žádné</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Index lomu n2</source>
        <translation>Refractive index n2</translation>
    </message>
    <message>
        <source>Index lomu n1</source>
        <translation>Refractive index n1</translation>
    </message>
    <message>
        <source>&amp;Nástroje</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>&amp;Graf průsečíků</source>
        <translation>&amp;Axis crossings</translation>
    </message>
    <message>
        <source>&amp;Uložit obrázek…</source>
        <translation>&amp;Save picture…</translation>
    </message>
    <message>
        <source>&amp;Kopírovat obrázek</source>
        <translation>&amp;Copy picture</translation>
    </message>
    <message>
        <source>Živý &amp;pokus</source>
        <translation>&amp;Live experiment</translation>
    </message>
    <message>
        <source>&amp;Zadávání objektů</source>
        <translation>&amp;Enter objects</translation>
    </message>
    <message>
        <source>Kon&amp;ec</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>Optická &amp;lavice</source>
        <translation>Optical &amp;bench</translation>
    </message>
</context>
<context>
    <name>lumera::PngFile</name>
    <message>
        <source>na disku není volné místo</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>je vyčerpána kvóta disku</source>
        <translation>the disk quota is exhausted</translation>
    </message>
    <message>
        <source>soubor by byl větší, než systém programu dovoluje</source>
        <translation>the file would exceed the size limit</translation>
    </message>
    <message>
        <source>chybí oprávnění k zápisu</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>operace není dovolena</source>
        <translation>the operation is not permitted</translation>
    </message>
    <message>
        <source>disk je jen pro čtení</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>jméno souboru je příliš dlouhé</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>chyba zařízení při čtení nebo zápisu</source>
        <translation>an input/output error on the device</translation>
    </message>
    <message>
        <source>program má otevřeno příliš mnoho souborů</source>
        <translation>the program has too many files open</translation>
    </message>
    <message>
        <source>složka nebo soubor neexistuje</source>
        <translation>no such folder or file</translation>
    </message>
    <message>
        <source>soubor nelze vytvořit</source>
        <translation>the file cannot be created</translation>
    </message>
    <message>
        <source>data nelze zapsat</source>
        <translation>the data cannot be written</translation>
    </message>
    <message>
        <source>nedostatek místa nebo systémových prostředků</source>
        <translation>not enough space or system resources</translation>
    </message>
    <message>
        <source>hotový soubor nelze přejmenovat na zvolené jméno</source>
        <translation>the finished file cannot be renamed to the chosen name</translation>
    </message>
    <message>
        <source>chybí oprávnění</source>
        <translation>no permission</translation>
    </message>
    <message>
        <source>neznámá chyba</source>
        <translation>an unknown error</translation>
    </message>
    <message>
        <source>složka %1 neexistuje</source>
        <translation>the folder %1 does not exist</translation>
    </message>
    <message>
        <source>%1 není složka</source>
        <translation>%1 is not a folder</translation>
    </message>
    <message>
        <source>pod tímto jménem je složka</source>
        <translation>a folder of that name exists</translation>
    </message>
    <message>
        <source>do složky nelze zapisovat</source>
        <translation>the folder cannot be written to</translation>
    </message>
    <message>
        <source>jméno souboru má %1 bajtů, smí mít nejvýš %2</source>
        <translation>the file name is %1 bytes long, at most %2 are allowed</translation>
    </message>
    <message>
        <source>obrázek nelze převést do PNG</source>
        <translation>the picture cannot be converted to PNG</translation>
    </message>
    <message>
        <source>soubor nelze otevřít pro zápis (%1)</source>
        <translation>the file cannot be opened for writing (%1)</translation>
    </message>
    <message>
        <source>zapsáno jen %1 z %2 bajtů</source>
        <translation>only %1 of %2 bytes written</translation>
    </message>
    <message>
        <source>zápis se nezdařil (%1)</source>
        <translation>writing failed (%1)</translation>
    </message>
    <message>
        <source>Soubor %1 nelze uložit: %2.</source>
        <translation>The file %1 cannot be saved: %2.</translation>
    </message>
    <message>
        <source>Obrázky PNG (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
</context>
<context>
    <name>lumera::Report</name>
    <message>
        <source>Rada</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Chyba!</source>
        <translation>Error!</translation>
    </message>
</context>
<context>
    <name>lumera::SceneCommands</name>
    <message>
        <source>Index lomu n2</source>
        <translation>Refractive index n2</translation>
    </message>
    <message>
        <source>Zadejte index lomu druhého prostředí n2 (n2=c/v2)</source>
        <translation>Enter the refractive index of the second medium n2 (n2=c/v2)</translation>
    </message>
    <message>
        <source>Index lomu n1</source>
        <translation>Refractive index n1</translation>
    </message>
    <message>
        <source>Zadejte index lomu prvního prostředí n1 (n1=c/v1)</source>
        <translation>Enter the refractive index of the first medium n1 (n1=c/v1)</translation>
    </message>
    <message>
        <source>Zadejte reálné číslo!</source>
        <translation>Enter a real number!</translation>
    </message>
    <message>
        <source>Zadejte reálné číslo větší nebo rovno 1!</source>
        <translation>Enter a real number greater than or equal to 1!</translation>
    </message>
</context>
<context>
    <name>lumera::Sweep</name>
    <message>
        <source>odraz</source>
        <translation>reflected</translation>
    </message>
    <message>
        <source>Průsečík s osou x je v bodě x=%1</source>
        <translation>The ray crosses the x axis at x=%1</translation>
    </message>
</context>
<context>
    <name>lumera::Tracing</name>
    <message>
        <source>Totální odraz</source>
        <translation>Total internal reflection</translation>
    </message>
    <message>
        <source>alfa: %1° &gt; mezní úhel: %2°</source>
        <translation>alpha: %1° &gt; critical angle: %2°</translation>
    </message>
    <message>
        <source>alfa: %1° beta: %2</source>
        <translation>alpha: %1° beta: %2</translation>
    </message>
</context>
<context>
    <name>lumera::Translations</name>
    <message>
        <source>Neznámý jazyk „%1“: Lumera mluví jazyky %2.</source>
        <translation>Unknown language “%1”: Lumera speaks %2.</translation>
    </message>
</context>
</TS>
