^XA

^FX Big box with thick border
^FO50,50
^GB300,200,10^FS

^FX Small box
^FO10,80
^GB400,50,2^FS

^XZ