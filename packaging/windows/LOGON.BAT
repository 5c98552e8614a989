@ECHO OFF
REM LOGON.BAT: writes the menu screens of the caller's security level with
REM TALVORIK.EXE, appends the date, the time, the node, the level and
REM talvorik's exit status to TALVORIK.LOG, and ends with that status as
REM its ERRORLEVEL. Keep it in the board's directory, beside TALVORIK.EXE
REM and TALVORIK.CFG, and call it from the host's logon batch file:
REM
REM   CALL C:\BBS\LOGON.BAT <security level> <node>
REM
REM README.TXT tells what each status means.
SETLOCAL
REM The configuration, its directories and the run record are taken from
REM the current directory.
CD /D "%~dp0"
TALVORIK.EXE TALVORIK.CFG %1
REM IF ERRORLEVEL n holds for n and above (a crash gives a level below 0).
REM The tests come before any SET, which may reset the level to 0.
IF NOT ERRORLEVEL 0 GOTO FAILED
IF ERRORLEVEL 255 GOTO STOPPED
IF ERRORLEVEL 1 GOTO FAILED
SET STATUS=0
SET OUTCOME=ok
GOTO LOG
:FAILED
SET STATUS=%ERRORLEVEL%
SET OUTCOME=failed
GOTO LOG
:STOPPED
SET STATUS=%ERRORLEVEL%
SET OUTCOME=stopped by Ctrl+C
:LOG
ECHO %DATE% %TIME% node %2 level %1 status %STATUS% %OUTCOME%>> TALVORIK.LOG
EXIT /B %STATUS%
