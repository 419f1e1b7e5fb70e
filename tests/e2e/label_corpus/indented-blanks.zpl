   
	^XA   
   ^PW400
   ^LL160
   ^FX indented, as a template engine writes it
   ^FO20,20^A0N,30,30^FDIndented^FS
   ^FO20,70^GB200,60,60^FS
^XZ   

