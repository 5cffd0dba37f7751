@echo off
rem Stands in for the database server tree's bin\install_super.bat, which the installation runs
rem in that bin folder with the instance name as its argument. Copy it into a package as
rem Firebird\bin\install_super.bat. Each run appends one line of three fields separated by tabs: its
rem own full path, its working folder and its arguments (in the ANSI code page, not UTF-8), to the file
rem named by ORVANA_REGISTRO_INSTALACAO, else to install_super.bat.registro.txt beside it. With
rem ORVANA_INSTALL_SUPER_SAIDA set it ends with that exit code, as a failed service set-up does.
if defined ORVANA_REGISTRO_INSTALACAO (set "registro=%ORVANA_REGISTRO_INSTALACAO%") else (set "registro=%~f0.registro.txt")
>>"%registro%" echo %~f0	%CD%	%*
if defined ORVANA_INSTALL_SUPER_SAIDA exit /b %ORVANA_INSTALL_SUPER_SAIDA%
