^XA
^PW406
^LL203
^CF0,30
^FO20,20^FDShip to:^FS
^FO20,60^GB360,3,3^FS
^CFA,20
^FO20,80^FDVorn Test Lab^FS
^FO20,110^FDUnit 7, Harbour Road^FS
^PQ2
^XZ
