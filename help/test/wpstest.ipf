.* library: WPSTEST.HLP (the help library of the shell's tests)
:userdoc.
:h1 res=100.First panel
The first panel of the tests.
It has two lines.
:h1 res=200.Second panel
:p.
The second panel.
:euserdoc.
