<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- Czech, the language of the program's texts: no message needs translating. The file makes
     Czech a language that Qt's lookup finds like the others, so that a Czech user whose list
     of languages names English later is not given English. lupdate leaves it alone. -->
<TS version="2.1" language="cs" sourcelanguage="cs">
</TS>
