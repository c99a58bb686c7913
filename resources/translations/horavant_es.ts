<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
    <context>
        <name>AdminForms</name>
        <message>
            <source>The data could not be read.</source>
            <comment>stNOTHINGREAD</comment>
            <translation>No se pudieron leer los datos.</translation>
        </message>
        <message>
            <source>Monday</source>
            <comment>stMONDAY</comment>
            <translation>lunes</translation>
        </message>
        <message>
            <source>Tuesday</source>
            <comment>stTUESDAY</comment>
            <translation>martes</translation>
        </message>
        <message>
            <source>Wednesday</source>
            <comment>stWEDNESDAY</comment>
            <translation>miércoles</translation>
        </message>
        <message>
            <source>Thursday</source>
            <comment>stTHURSDAY</comment>
            <translation>jueves</translation>
        </message>
        <message>
            <source>Friday</source>
            <comment>stFRIDAY</comment>
            <translation>viernes</translation>
        </message>
        <message>
            <source>Saturday</source>
            <comment>stSATURDAY</comment>
            <translation>sábado</translation>
        </message>
        <message>
            <source>Sunday</source>
            <comment>stSUNDAY</comment>
            <translation>domingo</translation>
        </message>
    </context>
    <context>
        <name>DBConnection</name>
        <message>
            <source>Unknown database type %1.</source>
            <comment>stDBUNKNOWNTYPE</comment>
            <translation>Tipo de base de datos desconocido: %1.</translation>
        </message>
        <message>
            <source>The database driver %1 is not installed.</source>
            <comment>stDBDRIVERMISSING</comment>
            <translation>El controlador de base de datos %1 no está instalado.</translation>
        </message>
        <message>
            <source>The local database is not open.</source>
            <comment>stLOCALDBNOTOPEN</comment>
            <translation>La base de datos local no está abierta.</translation>
        </message>
        <message>
            <source>Cannot connect to the database.</source>
            <comment>stDBCONNECTFAILED</comment>
            <translation>No se puede conectar con la base de datos.</translation>
        </message>
        <message>
            <source>The database cannot be reached.</source>
            <comment>stDBLOST</comment>
            <translation>No se puede acceder a la base de datos.</translation>
        </message>
        <message>
            <source>The database is busy with the work of another station.</source>
            <comment>stDBBUSY</comment>
            <translation>La base de datos está ocupada con el trabajo de otra estación.</translation>
        </message>
        <message>
            <source>Another station changed the same data at the same moment.</source>
            <comment>stDBCONFLICT</comment>
            <translation>Otra estación modificó los mismos datos en el mismo momento.</translation>
        </message>
        <message>
            <source>The database cannot be written to.</source>
            <comment>stDBREADONLY</comment>
            <translation>No se puede escribir en la base de datos.</translation>
        </message>
        <message>
            <source>A text is too long for the database.</source>
            <comment>stDBTOOLONG</comment>
            <translation>Un texto es demasiado largo para la base de datos.</translation>
        </message>
        <message>
            <source>The database file is damaged.</source>
            <comment>stDBDAMAGED</comment>
            <translation>El archivo de la base de datos está dañado.</translation>
        </message>
        <message>
            <source>The database reported an error.</source>
            <comment>stDBERROR</comment>
            <translation>La base de datos informó de un error.</translation>
        </message>
        <message>
            <source>The database's disk is full.</source>
            <comment>stDBDISKFULL</comment>
            <translation>El disco de la base de datos está lleno.</translation>
        </message>
        <message>
            <source>The connection broke while the database was saving; whether it saved is not known.</source>
            <comment>stDBCOMMITUNKNOWN</comment>
            <translation>La conexión se cortó mientras la base de datos guardaba; no se sabe si llegó a guardar.</translation>
        </message>
    </context>
    <context>
        <name>Formatters</name>
        <message>
            <source>'%1' is not a valid floating point value</source>
            <comment>stINVALIDFLOAT</comment>
            <translation>'%1' no es un número decimal válido</translation>
        </message>
        <message>
            <source>'%1' is not a valid time</source>
            <comment>stINVALIDTIME</comment>
            <translation>'%1' no es una hora válida</translation>
        </message>
    </context>
    <context>
        <name>PasswordHash</name>
        <message>
            <source>The password library cannot be used.</source>
            <comment>stPASSWORDLIBRARY</comment>
            <translation>No se puede usar la biblioteca de contraseñas.</translation>
        </message>
    </context>
    <context>
        <name>QuickBooksCommands</name>
        <message>
            <source>The QuickBooks® user has denied access!</source>
            <comment>stERRORQBACCESS</comment>
            <translation>¡El usuario de QuickBooks® ha denegado el acceso!</translation>
        </message>
        <message>
            <source>Make sure that QuickBooks® is running and your company file is opened!</source>
            <comment>stERRORQBOPEN</comment>
            <translation>¡Asegúrese de que QuickBooks® esté en ejecución y de que el archivo de su empresa esté abierto!</translation>
        </message>
        <message>
            <source>No connection to QuickBooks® is configured. Do you want to set one up now?</source>
            <comment>stQBNOTCONFIGURED</comment>
            <translation>No hay ninguna conexión con QuickBooks® configurada. ¿Desea configurarla ahora?</translation>
        </message>
    </context>
    <context>
        <name>SchemaUpgrade</name>
        <message>
            <source>This database was upgraded by a newer version of the program (database version %1, this program knows version %2).
Please install the newer version on this computer before using it here.</source>
            <comment>stSCHEMANEWER</comment>
            <translation>Esta base de datos fue actualizada por una versión más reciente del programa (versión de la base de datos %1; este programa conoce la versión %2).
Instale la versión más reciente en esta computadora antes de usarla aquí.</translation>
        </message>
    </context>
    <context>
        <name>TAdminCommands</name>
        <message>
            <source>Add an Employee</source>
            <comment>stACTADDEMPLOYEE</comment>
            <translation>Agregar un empleado</translation>
        </message>
        <message>
            <source>Edit an Employee</source>
            <comment>stACTEDITANEMPLOYEE</comment>
            <translation>Editar un empleado</translation>
        </message>
        <message>
            <source>Delete an Employee</source>
            <comment>stACTDELETEEMPLOYEE</comment>
            <translation>Eliminar un empleado</translation>
        </message>
        <message>
            <source>Edit Employee Time</source>
            <comment>stACTEDITEMPLOYEETIME</comment>
            <translation>Editar el tiempo del empleado</translation>
        </message>
        <message>
            <source>Add a Group</source>
            <comment>stACTADDGROUP</comment>
            <translation>Agregar un grupo</translation>
        </message>
        <message>
            <source>Edit a Group</source>
            <comment>stACTEDITGROUP</comment>
            <translation>Editar un grupo</translation>
        </message>
        <message>
            <source>Delete a Group</source>
            <comment>stACTDELETEGROUP</comment>
            <translation>Eliminar un grupo</translation>
        </message>
        <message>
            <source>Employee Status</source>
            <comment>stACTREPORTEMPLOYEESTATUS</comment>
            <translation>Estado de los empleados</translation>
        </message>
        <message>
            <source>Create the First Administrator...</source>
            <comment>stACTFIRSTADMINISTRATOR</comment>
            <translation>Crear el primer administrador...</translation>
        </message>
        <message>
            <source>&amp;Reports</source>
            <comment>stMNUREPORTS</comment>
            <translation>&amp;Informes</translation>
        </message>
        <message>
            <source>The administrator has been created. Log in with "Login Administrator" (Ctrl+A) to add groups and employees.</source>
            <comment>stFIRSTADMINISTRATORDONE</comment>
            <translation>Se creó el administrador. Inicie sesión con "Iniciar sesión de administrador" (Ctrl+A) para agregar grupos y empleados.</translation>
        </message>
        <message>
            <source>Application Options</source>
            <comment>stACTAPPOPTIONS</comment>
            <translation>Opciones de la aplicación</translation>
        </message>
        <message>
            <source>&amp;Utilities</source>
            <comment>stMNUUTILITIES</comment>
            <translation>&amp;Utilidades</translation>
        </message>
        <message>
            <source>Import From QuickBooks®</source>
            <comment>stACTIMPORTFROMQUICKBOOKS</comment>
            <translation>Importar de QuickBooks®</translation>
        </message>
        <message>
            <source>Import Data From Version 1.0</source>
            <comment>stACTIMPORTFROMV1</comment>
            <translation>Importar datos de la versión 1.0</translation>
        </message>
        <message>
            <source>Export Times To QuickBooks®</source>
            <comment>stACTEXPORTQUICKBOOKS</comment>
            <translation>Exportar tiempos a QuickBooks®</translation>
        </message>
        <message>
            <source>Hardware Test</source>
            <comment>stACTHARDWARETEST</comment>
            <translation>Prueba del hardware</translation>
        </message>
        <message>
            <source>Employee Time Report</source>
            <comment>stACTREPORTEMPLOYEETIMES</comment>
            <translation>Informe de horas de empleados</translation>
        </message>
        <message>
            <source>Employee Check Out Reasons</source>
            <comment>stACTREPORTCHECKOUTREASONS</comment>
            <translation>Motivos de salida de empleados</translation>
        </message>
        <message>
            <source>Punctuality Report</source>
            <comment>stACTREPORTPUNCTUALLITY</comment>
            <translation>Informe de puntualidad</translation>
        </message>
        <message>
            <source>Exception Report</source>
            <comment>stACTREPORTEXCEPTION</comment>
            <translation>Informe de excepciones</translation>
        </message>
        <message>
            <source>Employee E-mail Tracking</source>
            <comment>stACTREPORTEMAILTRACKING</comment>
            <translation>Seguimiento de empleados por correo electrónico</translation>
        </message>
        <message>
            <source>Automated E-Mail Reports</source>
            <comment>stACTREPORTAUTOMATEDEMAIL</comment>
            <translation>Informes automáticos por correo electrónico</translation>
        </message>
        <message>
            <source>My Punch Card</source>
            <comment>stACTREPORTMYPUNCHCARD</comment>
            <translation>Mi tarjeta de marcaciones</translation>
        </message>
        <message>
            <source>You must restart the application in order to reflect changes.</source>
            <comment>stMUSTRESTART</comment>
            <translation>Debe reiniciar la aplicación para que los cambios surtan efecto.</translation>
        </message>
        <message>
            <source>The reader's test program %1 could not be started. Is the reader's software installed?</source>
            <comment>stHARDWARETESTNOTSTARTED</comment>
            <translation>No se pudo iniciar el programa de prueba del lector %1. ¿Está instalado el software del lector?</translation>
        </message>
        <message>
            <source>The Email configuration is not correct. Do you want to change it now?</source>
            <comment>stEMAILTRACKING</comment>
            <translation>La configuración del correo electrónico no es correcta. ¿Desea cambiarla ahora?</translation>
        </message>
        <message>
            <source>QuickBooks® Connection...</source>
            <comment>stACTQUICKBOOKSCONNECTION</comment>
            <translation>Conexión con QuickBooks®...</translation>
        </message>
    </context>
    <context>
        <name>TAppDatabase</name>
        <message>
            <source>The database file %1 is damaged and cannot be used.</source>
            <comment>stDBFILEDAMAGEDSHORT</comment>
            <translation>El archivo de base de datos %1 está dañado y no se puede usar.</translation>
        </message>
    </context>
    <context>
        <name>TAppRegistry</name>
        <message>
            <source>Database is not opened!</source>
            <comment>stDBNOTOPENED</comment>
            <translation>¡La base de datos no está abierta!</translation>
        </message>
    </context>
    <context>
        <name>TAppStartup</name>
        <message>
            <source>The fingerprint reader is connected but cannot be used: another program may be using it (error %1).
The station goes on without fingerprints; employees can still use their password or bar code. Restart the program once the reader is free.</source>
            <comment>stREADERNOTOPENED</comment>
            <translation>El lector de huellas está conectado pero no se puede usar: puede que otro programa lo esté usando (error %1).
La estación sigue sin huellas; los empleados pueden usar su contraseña o su código de barras. Reinicie el programa cuando el lector esté libre.</translation>
        </message>
        <message>
            <source>The fingerprint reader cannot be used: %1
The station goes on without fingerprints; employees can still use their password or bar code.</source>
            <translation>No se puede usar el lector de huellas: %1
La estación sigue sin huellas; los empleados pueden seguir usando su contraseña o su código de barras.</translation>
        </message>
    </context>
    <context>
        <name>TAuditCommand</name>
        <message>
            <source>The audit trail is intact (%1 rows).</source>
            <comment>stAUDITINTACT</comment>
            <translation>El registro de auditoría está intacto (%1 filas).</translation>
        </message>
        <message>
            <source>The audit trail is broken at row %1: %2.</source>
            <comment>stAUDITBROKEN</comment>
            <translation>El registro de auditoría está roto en la fila %1: %2.</translation>
        </message>
        <message>
            <source>Days are written yyyy-mm-dd and the employee as a number.</source>
            <comment>stAUDITBADARGUMENTS</comment>
            <translation>Los días se escriben aaaa-mm-dd y el empleado como un número.</translation>
        </message>
        <message>
            <source>Checks the audit trail of corrections (verify) or prints it (show).</source>
            <comment>stAUDITSUMMARY</comment>
            <translation>Comprueba el registro de auditoría de las correcciones (verify) o lo imprime (show).</translation>
        </message>
        <message>
            <source>Only the rows about this employee.</source>
            <comment>stAUDITEMPLOYEEOPTION</comment>
            <translation>Solo las filas de este empleado.</translation>
        </message>
        <message>
            <source>The first day (yyyy-mm-dd).</source>
            <comment>stAUDITFROMOPTION</comment>
            <translation>El primer día (aaaa-mm-dd).</translation>
        </message>
        <message>
            <source>The last day (yyyy-mm-dd).</source>
            <comment>stAUDITTOOPTION</comment>
            <translation>El último día (aaaa-mm-dd).</translation>
        </message>
        <message>
            <source>Print CSV instead of text.</source>
            <comment>stAUDITCSVOPTION</comment>
            <translation>Imprimir CSV en lugar de texto.</translation>
        </message>
        <message>
            <source>The database could not be opened.</source>
            <comment>stAUDITNODATABASE</comment>
            <translation>No se pudo abrir la base de datos.</translation>
        </message>
    </context>
    <context>
        <name>TAuditTrail</name>
        <message>
            <source>#%1 %2, station %3, by employee %4: %5 %6 %7 (employee %8)</source>
            <comment>stAUDITLINE</comment>
            <translation>#%1 %2, estación %3, por el empleado %4: %5 %6 %7 (empleado %8)</translation>
        </message>
    </context>
    <context>
        <name>TClockApplication</name>
        <message>
            <source>Horavant is already running on this computer for this user. Its window has been brought to the front; this second copy ends.</source>
            <comment>stALREADYRUNNING</comment>
            <translation>Horavant ya se está ejecutando en este equipo para este usuario. Su ventana se ha traído al frente; esta segunda copia termina.</translation>
        </message>
    </context>
    <context>
        <name>TCommandLine</name>
        <message>
            <source>Horavant 2.0 time clock station</source>
            <comment>stCMDDESCRIPTION</comment>
            <translation>Horavant 2.0, estación de control de asistencia</translation>
        </message>
        <message>
            <source>Start without the start-up picture.</source>
            <comment>stCMDNOSPLASH</comment>
            <translation>Iniciar sin la imagen de presentación.</translation>
        </message>
        <message>
            <source>Commands (each with --help):</source>
            <comment>stCMDCOMMANDS</comment>
            <translation>Órdenes (cada una con --help):</translation>
        </message>
        <message>
            <source>write a report to a file</source>
            <comment>stCMDREPORT</comment>
            <translation>escribe un informe en un archivo</translation>
        </message>
        <message>
            <source>The database could not be opened; nothing was sent.</source>
            <comment>stCLIDISPATCHNODATABASE</comment>
            <translation>No se pudo abrir la base de datos; no se envió nada.</translation>
        </message>
        <message>
            <source>kronvikclock2: "%1" is not a command.</source>
            <comment>stCMDUNKNOWN</comment>
            <translation>kronvikclock2: "%1" no es una orden.</translation>
        </message>
        <message>
            <source>Shows this help.</source>
            <comment>stCMDHELP</comment>
            <translation>Muestra esta ayuda.</translation>
        </message>
        <message>
            <source>Shows the program's version.</source>
            <comment>stCMDVERSION</comment>
            <translation>Muestra la versión del programa.</translation>
        </message>
        <message>
            <source>The database could not be opened; the web pages are not served.</source>
            <comment>stCLISERVENODATABASE</comment>
            <translation>No se pudo abrir la base de datos; las páginas web no se sirven.</translation>
        </message>
        <message>
            <source>kronvikclock2: there is no display to show the station on (DISPLAY is not set).
Without a display these work: kronvikclock2 report --help, kronvikclock2 dispatch-due, kronvikclock2 serve, kronvikclock2 tablet --help.</source>
            <comment>stCMDNODISPLAY</comment>
            <translation>kronvikclock2: no hay pantalla donde mostrar la estación (DISPLAY no está definido).
Sin pantalla funcionan: kronvikclock2 report --help, kronvikclock2 dispatch-due, kronvikclock2 serve, kronvikclock2 tablet --help.</translation>
        </message>
    </context>
    <context>
        <name>TContinousScanThread</name>
        <message>
            <source>The continuous scan ended after an unexpected error.</source>
            <comment>stSCANFAILED</comment>
            <translation>La lectura continua terminó por un error inesperado.</translation>
        </message>
        <message>
            <source>This fingerprint reader cannot tell whose finger it reads; the continuous scan needs a reader that can.</source>
            <translation>Este lector de huellas no puede saber de quién es el dedo que lee; la lectura continua necesita un lector que pueda hacerlo.</translation>
        </message>
        <message>
            <source>No employee has a fingerprint enrolled on this reader yet.</source>
            <translation>Todavía ningún empleado tiene una huella registrada en este lector.</translation>
        </message>
    </context>
    <context>
        <name>TDBImportKXC1</name>
        <message>
            <source>Access Database</source>
            <comment>stACCESSDATABASEFILTER</comment>
            <translation>Base de datos de Access</translation>
        </message>
        <message>
            <source>Importing from Horavant</source>
            <comment>stIMPORTTITLE</comment>
            <translation>Importando desde Horavant</translation>
        </message>
        <message>
            <source>Processing Records Import. Please, wait...</source>
            <comment>stIMPORTMSG</comment>
            <translation>Procesando la importación de registros. Por favor, espere...</translation>
        </message>
        <message>
            <source>Import successfully done!</source>
            <comment>stIMPORTDONETITLE</comment>
            <translation>¡Importación realizada con éxito!</translation>
        </message>
        <message>
            <source>Must be an Access Database (.MDB) Filename, from Horavant v.1!</source>
            <comment>stWrongKXCImportFile</comment>
            <translation>¡Debe ser un archivo de base de datos de Access (.MDB) de Horavant v.1!</translation>
        </message>
        <message>
            <source>Not a valid file!</source>
            <comment>stNotValidFileToImport</comment>
            <translation>¡No es un archivo válido!</translation>
        </message>
        <message>
            <source>Files from version 2.0 cannot be imported!</source>
            <comment>stVersionNotValid</comment>
            <translation>¡No se pueden importar archivos de la versión 2.0!</translation>
        </message>
        <message>
            <source>File does not exist!</source>
            <comment>stDBNOTFOUND</comment>
            <translation>¡El archivo no existe!</translation>
        </message>
        <message>
            <source>The import failed and nothing was imported: the database is as it was before.</source>
            <comment>stIMPORTFAILED</comment>
            <translation>La importación falló y no se importó nada: la base de datos está como antes.</translation>
        </message>
        <message>
            <source> (duplicated)</source>
            <comment>stDUPLICATED</comment>
            <translation> (duplicado)</translation>
        </message>
        <message>
            <source>Unknown</source>
            <comment>stUNKNOWN</comment>
            <translation>Desconocido</translation>
        </message>
        <message>
            <source>The import was cancelled and nothing was imported.</source>
            <comment>stIMPORTCANCELLED</comment>
            <translation>La importación se canceló y no se importó nada.</translation>
        </message>
        <message>
            <source>Records have been imported from Horavant. The employees without PIN will have a default password: '8061'.</source>
            <comment>stIMPORTDONE</comment>
            <translation>Se han importado los registros de Horavant. Los empleados sin PIN tendrán una contraseña predeterminada: '8061'.</translation>
        </message>
        <message>
            <source>%1 check-out(s) without a check-in before them could not be imported.</source>
            <comment>stIMPORTSKIPPEDCHECKOUTS</comment>
            <translation>No se pudieron importar %1 salida(s) sin una entrada anterior.</translation>
        </message>
        <message>
            <source>The file cannot be read!</source>
            <comment>stFILEUNREADABLE</comment>
            <translation>¡No se puede leer el archivo!</translation>
        </message>
        <message>
            <source>The file "%1" cannot be read: %2. Nothing was imported.</source>
            <comment>stFILEUNREADABLEMSG</comment>
            <translation>No se puede leer el archivo "%1": %2. No se ha importado nada.</translation>
        </message>
    </context>
    <context>
        <name>TDBManager</name>
        <message>
            <source>'%1' is not a valid date and time</source>
            <comment>stINVALIDDATETIME</comment>
            <translation>'%1' no es una fecha y hora válida</translation>
        </message>
        <message>
            <source>'%1' is not a valid integer value</source>
            <comment>stINVALIDINTEGER</comment>
            <translation>'%1' no es un número entero válido</translation>
        </message>
        <message>
            <source>'%1' is not a valid floating point value</source>
            <comment>stINVALIDFLOAT</comment>
            <translation>'%1' no es un número decimal válido</translation>
        </message>
        <message>
            <source>Field '%1' not found</source>
            <comment>stFIELDNOTFOUND</comment>
            <translation>No se encontró el campo '%1'</translation>
        </message>
        <message>
            <source>The SQL statement is empty.</source>
            <comment>stEMPTYSTATEMENT</comment>
            <translation>La instrucción SQL está vacía.</translation>
        </message>
        <message>
            <source>Invalid format specifier '%1' in "%2"</source>
            <comment>stFMTINVALID</comment>
            <translation>Especificador de formato '%1' no válido en "%2"</translation>
        </message>
        <message>
            <source>No argument for '%1' in "%2"</source>
            <comment>stFMTNOARGUMENT</comment>
            <translation>Falta el argumento de '%1' en "%2"</translation>
        </message>
        <message>
            <source>Argument %3 does not fit '%1' in "%2"</source>
            <comment>stFMTWRONGARGUMENT</comment>
            <translation>El argumento %3 no corresponde a '%1' en "%2"</translation>
        </message>
        <message>
            <source>Database is not opened!</source>
            <comment>stDBNOTOPENED</comment>
            <translation>¡La base de datos no está abierta!</translation>
        </message>
        <message>
            <source>Both connections are null! (uDBManager)</source>
            <comment>stBOTHCONNECTIONSNULL</comment>
            <translation>¡No hay ninguna conexión con la base de datos! (uDBManager)</translation>
        </message>
    </context>
    <context>
        <name>TDatabaseChecker</name>
        <message>
            <source>The file %1 does not exist yet. It is created, with all its tables, when the program starts with these settings.</source>
            <comment>stDBNEWFILE</comment>
            <translation>El archivo %1 todavía no existe. Se crea, con todas sus tablas, cuando el programa se inicie con estos ajustes.</translation>
        </message>
        <message>
            <source>The database file cannot be created in this folder. Choose a folder you can write to.</source>
            <comment>stDBFOLDERNOTWRITABLE</comment>
            <translation>No se puede crear el archivo de base de datos en esta carpeta. Elija una carpeta en la que pueda escribir.</translation>
        </message>
        <message>
            <source>Folder without write permission: %1</source>
            <comment>stDBFOLDERDETAILS</comment>
            <translation>Carpeta sin permiso de escritura: %1</translation>
        </message>
        <message>
            <source>The file %1 is not a database of this program, or it is damaged.</source>
            <comment>stDBNOTADATABASE</comment>
            <translation>El archivo %1 no es una base de datos de este programa, o está dañado.</translation>
        </message>
        <message>
            <source>The connection to the database works, and the database holds the program's tables.</source>
            <comment>stDBCHECKREADY</comment>
            <translation>La conexión con la base de datos funciona, y la base de datos contiene las tablas del programa.</translation>
        </message>
        <message>
            <source>The connection to the database works, but the database does not contain the tables the program needs.</source>
            <comment>stDBCHECKNOTABLES</comment>
            <translation>La conexión con la base de datos funciona, pero la base de datos no contiene las tablas que el programa necesita.</translation>
        </message>
        <message>
            <source>The tables could not be created. Verify that the database account has table creation privileges.</source>
            <comment>stDBCREATETABLESFAILED</comment>
            <translation>No se pudieron crear las tablas. Verifique que la cuenta de la base de datos tiene privilegios para crear tablas.</translation>
        </message>
        <message>
            <source>The connection to the database failed. Check the settings and that the database server is running.</source>
            <comment>stDBCHECKFAILED</comment>
            <translation>La conexión con la base de datos ha fallado. Revise los ajustes y que el servidor de base de datos esté en marcha.</translation>
        </message>
        <message>
            <source>There is no database file %1 to check.</source>
            <comment>stDBCHECKNOFILE</comment>
            <translation>No hay ningún archivo de base de datos %1 que comprobar.</translation>
        </message>
        <message>
            <source>The database file %1 is damaged. The check changed nothing in it: keep a copy of the file, and restore the latest backup or have the file repaired.</source>
            <comment>stDBFILEDAMAGED</comment>
            <translation>El archivo de base de datos %1 está dañado. La comprobación no ha cambiado nada en él: guarde una copia del archivo y restaure la copia de seguridad más reciente o haga reparar el archivo.</translation>
        </message>
        <message>
            <source>The file does not begin as a database does.</source>
            <comment>stDBNOTSQLITE</comment>
            <translation>El archivo no empieza como empieza una base de datos.</translation>
        </message>
        <message>
            <source>The database file %1 is in good order: the check found no damage.</source>
            <comment>stDBFILEINTACT</comment>
            <translation>El archivo de base de datos %1 está en buen estado: la comprobación no ha encontrado daños.</translation>
        </message>
        <message>
            <source>The database file %1 could not be checked. Nothing in it was changed.</source>
            <comment>stDBFILENOTCHECKED</comment>
            <translation>No se ha podido comprobar el archivo de base de datos %1. No se ha cambiado nada en él.</translation>
        </message>
    </context>
    <context>
        <name>TDispatchCommandTexts</name>
        <message>
            <source>send the automated e-mail reports that are due</source>
            <comment>stCLIDISPATCHSUMMARY</comment>
            <translation>envía los informes automáticos por correo que toca enviar</translation>
        </message>
        <message>
            <source>Due automated reports: %1; sent and moved to their next date: %2; e-mails sent: %3.</source>
            <comment>stCLIDISPATCHDONE</comment>
            <translation>Informes automáticos pendientes: %1; enviados y pasados a su próxima fecha: %2; correos enviados: %3.</translation>
        </message>
        <message>
            <source>Not sent, tried again at the next run: %1</source>
            <comment>stCLIDISPATCHFAILED</comment>
            <translation>No enviado; se reintentará en la próxima ejecución: %1</translation>
        </message>
    </context>
    <context>
        <name>TEmailReportKinds</name>
        <message>
            <source>Employee Time Report</source>
            <comment>stREPORTTITLE1</comment>
            <translation>Informe de horas de empleados</translation>
        </message>
        <message>
            <source>Employee Check Out Reasons</source>
            <comment>stREPORTTITLE2</comment>
            <translation>Motivos de salida de empleados</translation>
        </message>
        <message>
            <source>Punctuality Report</source>
            <comment>stREPORTTITLE3</comment>
            <translation>Informe de puntualidad</translation>
        </message>
        <message>
            <source>Exception Report</source>
            <comment>stREPORTTITLE4</comment>
            <translation>Informe de excepciones</translation>
        </message>
        <message>
            <source>Employee Times</source>
            <comment>stREPORTNAME1</comment>
            <translation>Horas de empleados</translation>
        </message>
        <message>
            <source>Check Out Reasons</source>
            <comment>stREPORTNAME2</comment>
            <translation>Motivos de salida</translation>
        </message>
        <message>
            <source>Punctuality</source>
            <comment>stREPORTNAME3</comment>
            <translation>Puntualidad</translation>
        </message>
        <message>
            <source>Exceptions</source>
            <comment>stREPORTNAME4</comment>
            <translation>Excepciones</translation>
        </message>
    </context>
    <context>
        <name>TEmailTracking</name>
        <message>
            <source>Check In</source>
            <comment>stCheckIn</comment>
            <translation>Entrada</translation>
        </message>
        <message>
            <source>Check Out</source>
            <comment>stCHECKOUT</comment>
            <translation>Salida</translation>
        </message>
        <message>
            <source>Exceptions</source>
            <comment>stESCEPTIONS</comment>
            <translation>Excepciones</translation>
        </message>
    </context>
    <context>
        <name>TEmployeeDirectory</name>
        <message>
            <source>The Administrator Account Can not be Deleted!</source>
            <comment>stDELETEADMIN</comment>
            <translation>¡La cuenta del administrador no se puede eliminar!</translation>
        </message>
    </context>
    <context>
        <name>TEmployeeGroups</name>
        <message>
            <source>The group no longer exists.</source>
            <comment>stGROUPGONE</comment>
            <translation>El grupo ya no existe.</translation>
        </message>
        <message>
            <source>The group name is longer than %1 characters.</source>
            <comment>stGROUPNAMETOOLONG</comment>
            <translation>El nombre del grupo tiene más de %1 caracteres.</translation>
        </message>
    </context>
    <context>
        <name>TEmployees</name>
        <message>
            <source>first name</source>
            <translation>nombre</translation>
        </message>
        <message>
            <source>last name</source>
            <translation>apellido</translation>
        </message>
        <message>
            <source>e-mail address</source>
            <translation>correo electrónico</translation>
        </message>
        <message>
            <source>password</source>
            <translation>contraseña</translation>
        </message>
        <message>
            <source>social security number</source>
            <translation>número de Seguro Social</translation>
        </message>
        <message>
            <source>employee id</source>
            <translation>código del empleado</translation>
        </message>
        <message>
            <source>QuickBooks id</source>
            <translation>identificador de QuickBooks</translation>
        </message>
        <message>
            <source>The employee no longer exists.</source>
            <comment>stEMPLOYEEGONE</comment>
            <translation>El empleado ya no existe.</translation>
        </message>
        <message>
            <source>Employee id is zero!</source>
            <comment>stEMPLOYEEIDZERO</comment>
            <translation>¡El código interno del empleado es cero!</translation>
        </message>
        <message>
            <source>The %1 is longer than %2 characters.</source>
            <comment>stFIELDTOOLONG</comment>
            <translation>El campo %1 tiene más de %2 caracteres.</translation>
        </message>
    </context>
    <context>
        <name>TExportTimesToQuickBooks</name>
        <message>
            <source>Intializing Export...</source>
            <comment>stQBINITEXPORT</comment>
            <translation>Iniciando la exportación...</translation>
        </message>
        <message>
            <source>Exporting time sheets...</source>
            <comment>stQBEXPORTING</comment>
            <translation>Exportando hojas de horas...</translation>
        </message>
        <message>
            <source>Timesheet of "%1" successfully exported.</source>
            <comment>stTIMESEXPORTEDSUCC</comment>
            <translation>Hoja de horas de "%1" exportada correctamente.</translation>
        </message>
        <message>
            <source>Time activities written to "%1".</source>
            <comment>stQBIIFWRITTEN</comment>
            <translation>Actividades de tiempo escritas en "%1".</translation>
        </message>
        <message>
            <source>Export Finished.</source>
            <comment>stQBEXPORTFINISHED</comment>
            <translation>Exportación terminada.</translation>
        </message>
        <message>
            <source>%1, %2, %3 h %4 min refused by QuickBooks®: %5</source>
            <comment>stQBENTRYREFUSED</comment>
            <translation>%1, %2, %3 h %4 min rechazado por QuickBooks®: %5</translation>
        </message>
        <message>
            <source>Timesheet of "%1": %2 of %3 entries refused.</source>
            <comment>stTIMESEXPORTEDPART</comment>
            <translation>Hoja de horas de "%1": %2 de %3 entradas rechazadas.</translation>
        </message>
        <message>
            <source>Entries exported: %1. Entries refused: %2.</source>
            <comment>stQBEXPORTCOUNTS</comment>
            <translation>Entradas exportadas: %1. Entradas rechazadas: %2.</translation>
        </message>
        <message>
            <source>"%1" has time to export for which no QuickBooks® wage item is chosen. Choose one in the list "%2".</source>
            <comment>stQBCHOOSEWAGE</comment>
            <translation>"%1" tiene horas que exportar sin un concepto salarial de QuickBooks® elegido. Elija uno en la lista "%2".</translation>
        </message>
    </context>
    <context>
        <name>TFailureText</name>
        <message>
            <source>The database cannot be reached. Check the network and that the database server is running; the station reconnects by itself when it is back.</source>
            <comment>stFAILCONNECTIONLOST</comment>
            <translation>No se puede acceder a la base de datos. Compruebe la red y que el servidor de base de datos esté en marcha; la estación se vuelve a conectar sola cuando vuelva.</translation>
        </message>
        <message>
            <source>Another station is using the database right now. Please try again in a moment.</source>
            <comment>stFAILBUSY</comment>
            <translation>Otra estación está usando la base de datos en este momento. Inténtelo de nuevo en un momento.</translation>
        </message>
        <message>
            <source>Another station changed the same data at the same moment. Please try again.</source>
            <comment>stFAILCONFLICT</comment>
            <translation>Otra estación cambió los mismos datos en el mismo momento. Inténtelo de nuevo.</translation>
        </message>
        <message>
            <source>The database cannot be written: the file or its folder is read-only. Ask your administrator to give this user write access.</source>
            <comment>stFAILREADONLY</comment>
            <translation>No se puede escribir en la base de datos: el archivo o su carpeta son de solo lectura. Pida a su administrador que dé permiso de escritura a este usuario.</translation>
        </message>
        <message>
            <source>A text is longer than the database can store. Please shorten it and try again.</source>
            <comment>stFAILTOOLONG</comment>
            <translation>Un texto es más largo de lo que la base de datos puede guardar. Acórtelo e inténtelo de nuevo.</translation>
        </message>
        <message>
            <source>The database file is damaged. Ask your administrator to restore it from a backup.</source>
            <comment>stFAILDAMAGED</comment>
            <translation>El archivo de la base de datos está dañado. Pida a su administrador que lo restaure desde una copia de seguridad.</translation>
        </message>
        <message>
            <source>The database reported an error. The Details button shows what happened, for your administrator.</source>
            <comment>stFAILOTHER</comment>
            <translation>La base de datos informó de un error. El botón Detalles muestra lo ocurrido, para su administrador.</translation>
        </message>
        <message>
            <source>The punch was NOT recorded.</source>
            <comment>stPUNCHNOTRECORDED</comment>
            <translation>La marcación NO se ha registrado.</translation>
        </message>
        <message>
            <source>The changes were NOT saved.</source>
            <comment>stCHANGESNOTSAVED</comment>
            <translation>Los cambios NO se han guardado.</translation>
        </message>
        <message>
            <source>An unexpected error has occurred.</source>
            <comment>stUNEXPECTEDERROR</comment>
            <translation>Se produjo un error inesperado.</translation>
        </message>
        <message>
            <source>The disk that holds the database is full. Free some space on it, or ask your administrator to; then try again.</source>
            <comment>stFAILDISKFULL</comment>
            <translation>El disco donde está la base de datos está lleno. Libere espacio en él, o pida a su administrador que lo haga; después inténtelo de nuevo.</translation>
        </message>
        <message>
            <source>The connection to the database broke at the moment of saving, and the station could not reach the database again to look. Check whether it is there before trying again.</source>
            <comment>stFAILCOMMITUNKNOWN</comment>
            <translation>La conexión con la base de datos se cortó en el momento de guardar y la estación no pudo volver a conectarse para comprobarlo. Verifique si quedó registrado antes de intentarlo de nuevo.</translation>
        </message>
        <message>
            <source>It is NOT known whether the punch was recorded.</source>
            <comment>stPUNCHOUTCOMEUNKNOWN</comment>
            <translation>NO se sabe si la marcación se ha registrado.</translation>
        </message>
        <message>
            <source>It is NOT known whether the changes were saved.</source>
            <comment>stOUTCOMEUNKNOWN</comment>
            <translation>NO se sabe si los cambios se han guardado.</translation>
        </message>
    </context>
    <context>
        <name>TFprintReader</name>
        <message>
            <source>No fingerprint reader is connected.</source>
            <translation>No hay ningún lector de huellas conectado.</translation>
        </message>
        <message>
            <source>The fingerprint reader "%1" is not connected.</source>
            <translation>El lector de huellas "%1" no está conectado.</translation>
        </message>
        <message>
            <source>No finger was placed on the reader in time.</source>
            <translation>No se colocó ningún dedo en el lector a tiempo.</translation>
        </message>
        <message>
            <source>The fingerprint reading was cancelled.</source>
            <translation>Se canceló la lectura de la huella.</translation>
        </message>
        <message>
            <source>The swipe was too short; try again.</source>
            <translation>El deslizamiento fue demasiado corto; inténtelo de nuevo.</translation>
        </message>
        <message>
            <source>Centre your finger on the reader and try again.</source>
            <translation>Centre el dedo en el lector e inténtelo de nuevo.</translation>
        </message>
        <message>
            <source>Lift your finger and place it again.</source>
            <translation>Levante el dedo y vuelva a colocarlo.</translation>
        </message>
        <message>
            <source>The finger could not be read; place it again.</source>
            <translation>No se pudo leer el dedo; vuelva a colocarlo.</translation>
        </message>
        <message>
            <source>The fingerprint reader was unplugged.</source>
            <translation>Se desconectó el lector de huellas.</translation>
        </message>
        <message>
            <source>The fingerprint reader is in use by another program.</source>
            <translation>Otro programa está usando el lector de huellas.</translation>
        </message>
        <message>
            <source>This fingerprint reader cannot do what was asked of it.</source>
            <translation>Este lector de huellas no puede hacer lo que se le pidió.</translation>
        </message>
        <message>
            <source>This fingerprint cannot be read by this reader; enrol the finger again.</source>
            <translation>Este lector no puede leer esta huella; registre el dedo de nuevo.</translation>
        </message>
        <message>
            <source>This user may not open the fingerprint reader. Add the user to the plugdev group (or install the reader's udev rule), then log in again.</source>
            <translation>Este usuario no tiene permiso para abrir el lector de huellas. Añada el usuario al grupo plugdev (o instale la regla udev del lector) y vuelva a iniciar sesión.</translation>
        </message>
        <message>
            <source>The fingerprint reader reported an error.</source>
            <translation>El lector de huellas informó de un error.</translation>
        </message>
        <message>
            <source>The stored fingerprint is damaged; enrol the finger again.</source>
            <translation>La huella guardada está dañada; registre el dedo de nuevo.</translation>
        </message>
        <message>
            <source>This fingerprint was enrolled on another reader model (%1); enrol the finger again on this reader.</source>
            <translation>Esta huella se registró en otro modelo de lector (%1); registre el dedo de nuevo en este lector.</translation>
        </message>
    </context>
    <context>
        <name>THtmlRenderer</name>
        <message>
            <source>Web Page (HTML)</source>
            <comment>stRPTFORMATHTML</comment>
            <translation>Página web (HTML)</translation>
        </message>
        <message>
            <source>Cannot write the HTML file: %1</source>
            <comment>stRPTHTMLWRITE</comment>
            <translation>No se puede escribir el archivo HTML: %1</translation>
        </message>
    </context>
    <context>
        <name>TIdentification</name>
        <message>
            <source>The user is invalid!</source>
            <comment>stINVALIDUSER</comment>
            <translation>¡El usuario no es válido!</translation>
        </message>
    </context>
    <context>
        <name>TKXCheckOutReasons</name>
        <message>
            <source>Date</source>
            <comment>stDATE</comment>
            <translation>Fecha</translation>
        </message>
        <message>
            <source>Check Out Reason</source>
            <comment>stCHECKOUTREASON</comment>
            <translation>Motivo de salida</translation>
        </message>
        <message>
            <source>Check Out</source>
            <comment>stCHECKOUT</comment>
            <translation>Salida</translation>
        </message>
        <message>
            <source>Time Missed</source>
            <comment>stTIMEMISSED</comment>
            <translation>Tiempo perdido</translation>
        </message>
        <message>
            <source>Notes</source>
            <comment>stNOTES</comment>
            <translation>Notas</translation>
        </message>
        <message>
            <source>No Records with Checkout Reason</source>
            <comment>stNORECORDS</comment>
            <translation>No hay registros con motivo de salida</translation>
        </message>
        <message>
            <source>Times Out</source>
            <comment>stTIMESOUT</comment>
            <translation>Salidas</translation>
        </message>
        <message>
            <source>Employee</source>
            <comment>stEMPLOYEENAME</comment>
            <translation>Empleado</translation>
        </message>
    </context>
    <context>
        <name>TKXEmployeeTimeReport</name>
        <message>
            <source>There are no employees to report on.</source>
            <comment>stNOEMPLOYEES</comment>
            <translation>No hay empleados para el informe.</translation>
        </message>
        <message>
            <source>Check In</source>
            <comment>stCHECKIN</comment>
            <translation>Entrada</translation>
        </message>
        <message>
            <source>Check Out</source>
            <comment>stCHECKOUT</comment>
            <translation>Salida</translation>
        </message>
        <message>
            <source>Normal</source>
            <comment>stNORMAL</comment>
            <translation>Normal</translation>
        </message>
        <message>
            <source>Extra</source>
            <comment>stEXTRA</comment>
            <translation>Extra</translation>
        </message>
        <message>
            <source>Sick</source>
            <comment>stSICK</comment>
            <translation>Baja</translation>
        </message>
        <message>
            <source>Vacations</source>
            <comment>stVACATIONS</comment>
            <translation>Vacac.</translation>
        </message>
        <message>
            <source>Station</source>
            <comment>stSTATION</comment>
            <translation>Estación</translation>
        </message>
        <message>
            <source>Notes</source>
            <comment>stNOTES</comment>
            <translation>Notas</translation>
        </message>
        <message>
            <source>There are no records in this period.</source>
            <comment>stNORECORDSINPERIOD</comment>
            <translation>No hay registros en este periodo.</translation>
        </message>
        <message>
            <source>Regular Time:</source>
            <comment>stREGULARTIME</comment>
            <translation>Tiempo normal:</translation>
        </message>
        <message>
            <source>Extra Time:</source>
            <comment>stEXTRATIME</comment>
            <translation>Tiempo extra:</translation>
        </message>
        <message>
            <source>Sick Time:</source>
            <comment>stSICKTIME</comment>
            <translation>Enfermedad:</translation>
        </message>
        <message>
            <source>Vacation Time:</source>
            <comment>stVACATIONTIME</comment>
            <translation>Vacaciones:</translation>
        </message>
        <message>
            <source>Grand Total:</source>
            <comment>stGREATOTAL</comment>
            <translation>Total general:</translation>
        </message>
        <message>
            <source>Check Station List</source>
            <comment>stSTATIONLIST</comment>
            <translation>Lista de estaciones</translation>
        </message>
        <message>
            <source>Id</source>
            <comment>stSTATIONID</comment>
            <translation>Id</translation>
        </message>
        <message>
            <source>IP Address</source>
            <comment>stSTATIONIP</comment>
            <translation>Dirección IP</translation>
        </message>
        <message>
            <source>Manually modified by </source>
            <comment>stMODIFIEDBY</comment>
            <translation>Modificado manualmente por </translation>
        </message>
        <message>
            <source>Corrections</source>
            <comment>stCORRECTIONS</comment>
            <translation>Correcciones</translation>
        </message>
        <message>
            <source>No record of the period was corrected.</source>
            <comment>stNOCORRECTIONS</comment>
            <translation>Ningún registro del período fue corregido.</translation>
        </message>
    </context>
    <context>
        <name>TKXExceptionsReport</name>
        <message>
            <source>* Modified by %1</source>
            <comment>stMODIFIEDBYADMIN</comment>
            <translation>* Modificado por %1</translation>
        </message>
        <message>
            <source>Date</source>
            <comment>stDATE</comment>
            <translation>Fecha</translation>
        </message>
        <message>
            <source>Time Difference</source>
            <comment>stTIMEDIFFERENCE</comment>
            <translation>Diferencia</translation>
        </message>
        <message>
            <source>Notes</source>
            <comment>stNOTES</comment>
            <translation>Notas</translation>
        </message>
        <message>
            <source>Late Arrivals</source>
            <comment>stARRIVESLATE</comment>
            <translation>Llegadas tarde</translation>
        </message>
        <message>
            <source>Leaves Early</source>
            <comment>stLEAVESEARLY</comment>
            <translation>Salidas anticipadas</translation>
        </message>
        <message>
            <source>There are no exceptions</source>
            <comment>stNOEXCEPTIONS</comment>
            <translation>No hay excepciones</translation>
        </message>
        <message>
            <source>Should Arrive</source>
            <comment>stSHOULDARRIVE</comment>
            <translation>Debía llegar</translation>
        </message>
        <message>
            <source>Arrived</source>
            <comment>stARRIVED</comment>
            <translation>Llegó</translation>
        </message>
        <message>
            <source>Should Leave</source>
            <comment>stSHOULDLEAVE</comment>
            <translation>Debía salir</translation>
        </message>
        <message>
            <source>Left</source>
            <comment>stLEAVED</comment>
            <translation>Salió</translation>
        </message>
        <message>
            <source>Incomplete Work Days</source>
            <comment>stINCOMPLETEDAYS</comment>
            <translation>Jornadas incompletas</translation>
        </message>
        <message>
            <source>Should Work</source>
            <comment>stSHOULDWORKED</comment>
            <translation>Debía trabajar</translation>
        </message>
        <message>
            <source>Worked</source>
            <comment>stWORKED</comment>
            <translation>Trabajado</translation>
        </message>
        <message>
            <source>Group Without Employees</source>
            <comment>stNOUSERS</comment>
            <translation>Grupo sin empleados</translation>
        </message>
        <message>
            <source>Employee</source>
            <comment>stEMPLOYEENAME</comment>
            <translation>Empleado</translation>
        </message>
        <message>
            <source>Total</source>
            <comment>stTOTAL</comment>
            <translation>Total</translation>
        </message>
        <message>
            <source>Exception</source>
            <comment>stCSVEXCEPTION</comment>
            <translation>Excepción</translation>
        </message>
        <message>
            <source>Expected</source>
            <comment>stCSVEXPECTED</comment>
            <translation>Previsto</translation>
        </message>
        <message>
            <source>Actual</source>
            <comment>stCSVACTUAL</comment>
            <translation>Real</translation>
        </message>
        <message>
            <source>Group</source>
            <comment>stGROUPNAME</comment>
            <translation>Grupo</translation>
        </message>
    </context>
    <context>
        <name>TKXPunctuallityReport</name>
        <message>
            <source>Place</source>
            <comment>stPLACE</comment>
            <translation>Puesto</translation>
        </message>
        <message>
            <source>Employee</source>
            <comment>stEMPLOYEENAME</comment>
            <translation>Empleado</translation>
        </message>
        <message>
            <source>Times Late</source>
            <comment>stTIMESLATE</comment>
            <translation>Retrasos</translation>
        </message>
        <message>
            <source>Time Difference</source>
            <comment>stTIMEDIFFERENCE</comment>
            <translation>Diferencia</translation>
        </message>
        <message>
            <source>Group Without Employees</source>
            <comment>stNOUSERS</comment>
            <translation>Grupo sin empleados</translation>
        </message>
        <message>
            <source>Period:</source>
            <comment>stPERIOD</comment>
            <translation>Periodo:</translation>
        </message>
        <message>
            <source>Group</source>
            <comment>stGROUPNAME</comment>
            <translation>Grupo</translation>
        </message>
        <message>
            <source>Incidents</source>
            <comment>stINCIDENTS</comment>
            <translation>Incidencias</translation>
        </message>
    </context>
    <context>
        <name>TKXReports</name>
        <message>
            <source>Employee:</source>
            <comment>stEMPLOYEE</comment>
            <translation>Empleado:</translation>
        </message>
        <message>
            <source>Group:</source>
            <comment>stGROUP</comment>
            <translation>Grupo:</translation>
        </message>
        <message>
            <source>Period:</source>
            <comment>stPERIOD</comment>
            <translation>Periodo:</translation>
        </message>
    </context>
    <context>
        <name>TKronvikCalculations</name>
        <message>
            <source>The number %1 is out of range.</source>
            <comment>stNUMBEROUTOFRANGE</comment>
            <translation>El número %1 está fuera de rango.</translation>
        </message>
        <message>
            <source>The check type %1 is out of range.</source>
            <comment>stCHECKTYPEOUTOFRANGE</comment>
            <translation>El tipo de registro %1 está fuera de rango.</translation>
        </message>
    </context>
    <context>
        <name>TLanguageDispatcher</name>
        <message>
            <source>Invalid language index!</source>
            <comment>stINVALIDLANGUAGE</comment>
            <translation>¡Índice de idioma no válido!</translation>
        </message>
    </context>
    <context>
        <name>TMailSender</name>
        <message>
            <source>The mail server %1 could not be reached or did not answer.</source>
            <comment>stMAILUNREACHABLE</comment>
            <translation>No se pudo contactar con el servidor de correo %1 o no respondió.</translation>
        </message>
        <message>
            <source>The mail server %1 offers no encrypted connection, and the e-mail settings require one.</source>
            <comment>stMAILNOTLS</comment>
            <translation>El servidor de correo %1 no ofrece una conexión cifrada, y la configuración de correo la exige.</translation>
        </message>
        <message>
            <source>The encrypted connection to the mail server %1 failed: its certificate could not be verified.</source>
            <comment>stMAILTLSFAILED</comment>
            <translation>Falló la conexión cifrada con el servidor de correo %1: no se pudo verificar su certificado.</translation>
        </message>
        <message>
            <source>The mail server %1 refused the user name or the password.</source>
            <comment>stMAILLOGINREFUSED</comment>
            <translation>El servidor de correo %1 rechazó el nombre de usuario o la contraseña.</translation>
        </message>
        <message>
            <source>The e-mail has no recipient.</source>
            <comment>stMAILNORECIPIENT</comment>
            <translation>El correo no tiene destinatario.</translation>
        </message>
        <message>
            <source>The mail server %1 did not accept the message.</source>
            <comment>stMAILREFUSED</comment>
            <translation>El servidor de correo %1 no aceptó el mensaje.</translation>
        </message>
        <message>
            <source>The e-mail could not be sent.</source>
            <comment>stMAILNOTSENT</comment>
            <translation>No se pudo enviar el correo.</translation>
        </message>
        <message>
            <source>No outgoing mail server (SMTP) is set in the options.</source>
            <comment>stMAILNOSERVER</comment>
            <translation>No hay ningún servidor de correo saliente (SMTP) en las opciones.</translation>
        </message>
        <message>
            <source>Email Configuration Test.</source>
            <comment>stEMAILTEST</comment>
            <translation>Prueba de configuración de correo.</translation>
        </message>
        <message>
            <source>&lt;html&gt;&lt;body&gt;&lt;h1&gt;Congratulations&lt;/h1&gt;&lt;p&gt;You have configured properly the e-mail account that will be used by the Horavant!&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
            <comment>stEMAILSUCCEDED</comment>
            <translation>&lt;html&gt;&lt;body&gt;&lt;h1&gt;Felicidades&lt;/h1&gt;&lt;p&gt;¡Ha configurado correctamente la cuenta de correo que usará Horavant!&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
        <message>
            <source>A server with a certificate of the office's own is trusted once its certificate file is chosen under "Server certificate" on the E-mail page of the options.</source>
            <comment>stMAILCAHINT</comment>
            <translation>Un servidor con un certificado propio de la oficina es de confianza una vez elegido su archivo de certificado en "Certificado del servidor", en la página de correo electrónico de las opciones.</translation>
        </message>
        <message>
            <source>The server certificate file %1 (E-mail page of the options) cannot be read.</source>
            <comment>stMAILCAFILEMISSING</comment>
            <translation>No se puede leer el archivo de certificado del servidor %1 (página de correo electrónico de las opciones).</translation>
        </message>
        <message>
            <source>The server certificate file %1 (E-mail page of the options) does not vouch for it.</source>
            <comment>stMAILCAFILEHINT</comment>
            <translation>El archivo de certificado del servidor %1 (página de correo electrónico de las opciones) no lo avala.</translation>
        </message>
        <message>
            <source>The SMTP port must be a number from 1 to 65535; the options hold %1. Please correct it on the E-mail page of the options.</source>
            <comment>stMAILBADSMTPPORT</comment>
            <translation>El puerto SMTP debe ser un número del 1 al 65535; las opciones tienen %1. Corríjalo en la página de correo electrónico de las opciones.</translation>
        </message>
    </context>
    <context>
        <name>TOptionsRules</name>
        <message>
            <source>Please enter the name of the company.</source>
            <comment>stNOCOMPANYNAME</comment>
            <translation>Escriba el nombre de la empresa.</translation>
        </message>
        <message>
            <source>The picture file %1 does not exist.</source>
            <comment>stLOGONOTFOUND</comment>
            <translation>El archivo de imagen %1 no existe.</translation>
        </message>
        <message>
            <source>The company logo must be a JPEG, PNG or BMP picture.</source>
            <comment>stLOGOKIND</comment>
            <translation>El logotipo de la empresa debe ser una imagen JPEG, PNG o BMP.</translation>
        </message>
        <message>
            <source>Please choose a database.</source>
            <comment>stNODATABASECHOSEN</comment>
            <translation>Elija una base de datos.</translation>
        </message>
        <message>
            <source>Please enter the name or address of the database server.</source>
            <comment>stNODBHOST</comment>
            <translation>Escriba el nombre o la dirección del servidor de base de datos.</translation>
        </message>
        <message>
            <source>"%1" is not a valid server name or address. Write it as "server" or "server:port", with a port from 1 to 65535.</source>
            <comment>stBADDBHOST</comment>
            <translation>"%1" no es un nombre ni una dirección de servidor válidos. Escríbalo como "servidor" o "servidor:puerto", con un puerto de 1 a 65535.</translation>
        </message>
        <message>
            <source>Please enter the name of the database.</source>
            <comment>stNODBNAME</comment>
            <translation>Escriba el nombre de la base de datos.</translation>
        </message>
        <message>
            <source>Please enter for how many seconds (0 to 9) the picture is displayed.</source>
            <comment>stBADPICTURETIME</comment>
            <translation>Escriba durante cuántos segundos (0 a 9) se muestra la foto.</translation>
        </message>
        <message>
            <source>"%1" is not a valid e-mail address. Write it as name@example.com.</source>
            <comment>stBADEMAILADDRESS</comment>
            <translation>"%1" no es una dirección de correo electrónico válida. Escríbala como nombre@ejemplo.com.</translation>
        </message>
        <message>
            <source>"%1" is not a valid %2 name or address.</source>
            <comment>stBADMAILSERVER</comment>
            <translation>"%1" no es un nombre ni una dirección válidos de %2.</translation>
        </message>
        <message>
            <source>The %1 port must be a number from 1 to 65535.</source>
            <comment>stBADMAILPORT</comment>
            <translation>El puerto %1 debe ser un número de 1 a 65535.</translation>
        </message>
        <message>
            <source>POP server</source>
            <comment>stPOPSERVERWORD</comment>
            <translation>servidor POP</translation>
        </message>
        <message>
            <source>SMTP server</source>
            <comment>stSMTPSERVERWORD</comment>
            <translation>servidor SMTP</translation>
        </message>
        <message>
            <source>Please choose the port the check-in code is sent to.</source>
            <comment>stNOCHECKINPORT</comment>
            <translation>Elija el puerto al que se envía el código de entrada.</translation>
        </message>
        <message>
            <source>Please choose the port the check-out code is sent to.</source>
            <comment>stNOCHECKOUTPORT</comment>
            <translation>Elija el puerto al que se envía el código de salida.</translation>
        </message>
        <message>
            <source>The sound file %1 does not exist.</source>
            <comment>stSOUNDNOTFOUND</comment>
            <translation>El archivo de sonido %1 no existe.</translation>
        </message>
        <message>
            <source>This file is not a valid sound! (Only wav files)</source>
            <comment>stCANTPLAY</comment>
            <translation>¡Este archivo no es un sonido válido! (Solo archivos wav)</translation>
        </message>
        <message>
            <source>The server certificate file "%1" does not exist.</source>
            <comment>stBADEMAILCAFILE</comment>
            <translation>El archivo de certificado del servidor "%1" no existe.</translation>
        </message>
        <message>
            <source>The port of the web pages must be a number from 1 to 65535.</source>
            <comment>stBADWEBPORT</comment>
            <translation>El puerto de las páginas web debe ser un número de 1 a 65535.</translation>
        </message>
        <message>
            <source>Please name the networks the web pages may be opened from, such as 192.168.1.0/24.</source>
            <comment>stNOWEBNETWORKS</comment>
            <translation>Indique las redes desde las que se pueden abrir las páginas web, como 192.168.1.0/24.</translation>
        </message>
    </context>
    <context>
        <name>TPdfRenderer</name>
        <message>
            <source>Adobe Acrobat (PDF)</source>
            <comment>stRPTFORMATPDF</comment>
            <translation>Adobe Acrobat (PDF)</translation>
        </message>
        <message>
            <source>The PDF file cannot be started.</source>
            <comment>stRPTPDFSTART</comment>
            <translation>No se puede crear el archivo PDF.</translation>
        </message>
    </context>
    <context>
        <name>TPrinterRenderer</name>
        <message>
            <source>There are no pages to print.</source>
            <comment>stRPTNOPAGES</comment>
            <translation>No hay páginas para imprimir.</translation>
        </message>
        <message>
            <source>The printer %1 cannot be started.</source>
            <comment>stRPTPRINTERSTART</comment>
            <translation>No se puede iniciar la impresora %1.</translation>
        </message>
    </context>
    <context>
        <name>TPunchEngine</name>
        <message>
            <source>This Employee is already Checked In.</source>
            <comment>stEMPCHECKEDIN</comment>
            <translation>Este empleado ya registró su entrada.</translation>
        </message>
        <message>
            <source>This Employee is already Checked Out.</source>
            <comment>stEMPCHECKEDOUT</comment>
            <translation>Este empleado ya registró su salida.</translation>
        </message>
        <message>
            <source>The employee's check-in record was changed or deleted, so this check-out was not recorded. The employee is now checked out and can check in again.</source>
            <comment>stNOOPENCHECKIN</comment>
            <translation>El registro de entrada del empleado fue modificado o eliminado, por lo que esta salida no se registró. El empleado figura ahora como fuera y puede volver a registrar su entrada.</translation>
        </message>
        <message>
            <source>The employee does not exist.</source>
            <comment>stNOEMPLOYEE</comment>
            <translation>El empleado no existe.</translation>
        </message>
        <message>
            <source>The note has %1 characters; at most %2 can be stored.</source>
            <comment>stNOTETOOLONG</comment>
            <translation>La nota tiene %1 caracteres; se pueden guardar como máximo %2.</translation>
        </message>
    </context>
    <context>
        <name>TPunchTracking</name>
        <message>
            <source>Arrived Late</source>
            <comment>stARRIVEDLATE</comment>
            <translation>Llegó tarde</translation>
        </message>
        <message>
            <source>Left Early</source>
            <comment>stLEAVEDEARLY</comment>
            <translation>Salió temprano</translation>
        </message>
        <message>
            <source>Incomplete Time Worked</source>
            <comment>stINCOMPLETEWORKEDAY</comment>
            <translation>Tiempo trabajado incompleto</translation>
        </message>
        <message>
            <source>Email Tracking - </source>
            <comment>stEMAILTRACKSUBJECT</comment>
            <translation>Seguimiento por correo - </translation>
        </message>
        <message>
            <source>Check In Track </source>
            <comment>stTRACKCHECKIN</comment>
            <translation>Seguimiento de entrada </translation>
        </message>
        <message>
            <source>Check Out Track</source>
            <comment>stTRACKCHECKOUT</comment>
            <translation>Seguimiento de salida</translation>
        </message>
        <message>
            <source>Exceptions Track</source>
            <comment>stTRACKEXCEPTIONS</comment>
            <translation>Seguimiento de excepciones</translation>
        </message>
        <message>
            <source>&lt;table width="756" border="0"&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15"&gt;&lt;b&gt;%1&lt;/b&gt; - Please see below the information you requested for &lt;b&gt;%2&lt;/b&gt;:&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15"&gt;---------------------------------------------------------------------------------------------------&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;table width="756" border="0" align="left" class="mail"&gt;&lt;tr&gt;&lt;td width="150"&gt;&lt;font face="%15" size="-1"&gt;Check In:&lt;/font&gt;&lt;/td&gt;&lt;td width="550"&gt;&lt;font face="%15" size="-1"&gt;&lt;b&gt;%3&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;Station:&lt;/font&gt;&lt;/td&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;&lt;b&gt;%4&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;Check Out:&lt;/font&gt;&lt;/td&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;&lt;b&gt;%5&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;Station:&lt;/font&gt;&lt;/td&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;&lt;b&gt;%6&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;Time worked:&lt;/font&gt;&lt;/td&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;&lt;b&gt;%7&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;Time Accumulated for today:&lt;/font&gt;&lt;/td&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;&lt;b&gt;%8&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;Today Exceptions:&lt;/font&gt;&lt;/td&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;&lt;b&gt;%9&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;Minutes Late:&lt;/font&gt;&lt;/td&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;&lt;b&gt;%10&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;Check Out Reason:&lt;/font&gt;&lt;/td&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;&lt;b&gt;%11&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;Notes:&lt;/font&gt;&lt;/td&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;&lt;b&gt;%12&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;Modified by:&lt;/font&gt;&lt;/td&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;&lt;b&gt;%13&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15"&gt;---------------------------------------------------------------------------------------------------&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15"&gt;&lt;b&gt;%14&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</source>
            <comment>stEMAILTRACKINKBODY</comment>
            <extracomment>An HTML page; keep the markup and the fourteen markers, translate the texts between the tags.</extracomment>
            <translation>&lt;table width="756" border="0"&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15"&gt;&lt;b&gt;%1&lt;/b&gt; - A continuación la información solicitada sobre &lt;b&gt;%2&lt;/b&gt;:&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15"&gt;---------------------------------------------------------------------------------------------------&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;table width="756" border="0" align="left" class="mail"&gt;&lt;tr&gt;&lt;td width="150"&gt;&lt;font face="%15" size="-1"&gt;Entrada:&lt;/font&gt;&lt;/td&gt;&lt;td width="550"&gt;&lt;font face="%15" size="-1"&gt;&lt;b&gt;%3&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;Estación:&lt;/font&gt;&lt;/td&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;&lt;b&gt;%4&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;Salida:&lt;/font&gt;&lt;/td&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;&lt;b&gt;%5&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;Estación:&lt;/font&gt;&lt;/td&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;&lt;b&gt;%6&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;Tiempo trabajado:&lt;/font&gt;&lt;/td&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;&lt;b&gt;%7&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;Tiempo acumulado hoy:&lt;/font&gt;&lt;/td&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;&lt;b&gt;%8&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;Excepciones de hoy:&lt;/font&gt;&lt;/td&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;&lt;b&gt;%9&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;Minutos de retraso:&lt;/font&gt;&lt;/td&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;&lt;b&gt;%10&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;Motivo de salida:&lt;/font&gt;&lt;/td&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;&lt;b&gt;%11&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;Notas:&lt;/font&gt;&lt;/td&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;&lt;b&gt;%12&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;Modificado por:&lt;/font&gt;&lt;/td&gt;&lt;td&gt;&lt;font face="%15" size="-1"&gt;&lt;b&gt;%13&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15"&gt;---------------------------------------------------------------------------------------------------&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;&lt;font face="%15"&gt;&lt;b&gt;%14&lt;/b&gt;&lt;/font&gt;&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;</translation>
        </message>
    </context>
    <context>
        <name>TQBFunctions</name>
        <message>
            <source>There is no open session with QuickBooks.</source>
            <comment>stQBNOSESSION</comment>
            <translation>No hay ninguna sesión abierta con QuickBooks.</translation>
        </message>
        <message>
            <source>No connection to QuickBooks is configured.</source>
            <comment>stQBNOTRANSPORT</comment>
            <translation>No hay ninguna conexión con QuickBooks configurada.</translation>
        </message>
        <message>
            <source>QuickBooks gave an answer that is not a qbXML response.</source>
            <comment>stQBBADRESPONSE</comment>
            <translation>QuickBooks dio una respuesta que no es una respuesta qbXML.</translation>
        </message>
        <message>
            <source>QuickBooks refused the entry (status %1).</source>
            <comment>stQBREFUSEDCODE</comment>
            <translation>QuickBooks rechazó la entrada (estado %1).</translation>
        </message>
    </context>
    <context>
        <name>TQBIIFSessionManager</name>
        <message>
            <source>The folder shared with QuickBooks, "%1", does not exist. Choose it again in the QuickBooks settings.</source>
            <comment>stQBIIFNOFOLDER</comment>
            <translation>La carpeta compartida con QuickBooks, "%1", no existe. Vuelva a elegirla en la configuración de QuickBooks.</translation>
        </message>
        <message>
            <source>No employee list exported from QuickBooks was found in "%1". In QuickBooks, export the Employee list to an IIF file in that folder.</source>
            <comment>stQBIIFNOEMPLOYEES</comment>
            <translation>No se encontró en "%1" ninguna lista de empleados exportada desde QuickBooks. En QuickBooks, exporte la lista de empleados a un archivo IIF en esa carpeta.</translation>
        </message>
        <message>
            <source>The time file "%1" could not be written: %2</source>
            <comment>stQBIIFWRITE</comment>
            <translation>No se pudo escribir el archivo de horas "%1": %2</translation>
        </message>
        <message>
            <source>"%1" has letters that QuickBooks cannot read from an IIF file; nothing was exported.</source>
            <comment>stQBIIFCHARS</comment>
            <translation>"%1" tiene letras que QuickBooks no puede leer de un archivo IIF; no se ha exportado nada.</translation>
        </message>
    </context>
    <context>
        <name>TRegistrySettings</name>
        <message>
            <source>Can not save information to the registry!</source>
            <comment>stREGISTRYSAVEERROR</comment>
            <translation>¡No se puede guardar la información en la configuración!</translation>
        </message>
    </context>
    <context>
        <name>TReportCommand</name>
        <message>
            <source>The report: time, reasons, punctuality or exceptions (or 1-4).</source>
            <comment>stCLIKIND</comment>
            <translation>El informe: time (horas), reasons (motivos), punctuality (puntualidad) o exceptions (excepciones), o 1-4.</translation>
        </message>
        <message>
            <source>First day of the period (YYYY-MM-DD).</source>
            <comment>stCLIFROM</comment>
            <translation>Primer día del periodo (AAAA-MM-DD).</translation>
        </message>
        <message>
            <source>Last day of the period (YYYY-MM-DD).</source>
            <comment>stCLITO</comment>
            <translation>Último día del periodo (AAAA-MM-DD).</translation>
        </message>
        <message>
            <source>A period by name: last-7-days, last-14-days, this-week, last-week (the default), this-month, last-month.</source>
            <comment>stCLIRANGE</comment>
            <translation>Un periodo por nombre: last-7-days, last-14-days, this-week, last-week (por omisión), this-month, last-month.</translation>
        </message>
        <message>
            <source>Only these employees (numbers, comma-separated).</source>
            <comment>stCLIEMPLOYEES</comment>
            <translation>Solo estos empleados (números separados por comas).</translation>
        </message>
        <message>
            <source>Only the employees of these groups (numbers, comma-separated).</source>
            <comment>stCLIGROUPS</comment>
            <translation>Solo los empleados de estos grupos (números separados por comas).</translation>
        </message>
        <message>
            <source>Each record rather than counts (reasons and exceptions).</source>
            <comment>stCLIDETAILS</comment>
            <translation>Cada registro en lugar de totales (motivos y excepciones).</translation>
        </message>
        <message>
            <source>Include the check stations (time report).</source>
            <comment>stCLISTATIONS</comment>
            <translation>Incluir las estaciones (informe de horas).</translation>
        </message>
        <message>
            <source>One employee per page (time report).</source>
            <comment>stCLIONEPERPAGE</comment>
            <translation>Un empleado por página (informe de horas).</translation>
        </message>
        <message>
            <source>pdf, html, rtf, txt, ndr or csv; by default the output file's extension.</source>
            <comment>stCLIFORMAT</comment>
            <translation>pdf, html, rtf, txt, ndr o csv; por omisión, la extensión del archivo de salida.</translation>
        </message>
        <message>
            <source>The file to write.</source>
            <comment>stCLIOUTPUT</comment>
            <translation>El archivo que se escribe.</translation>
        </message>
        <message>
            <source>A title of your own.</source>
            <comment>stCLITITLE</comment>
            <translation>Un título propio.</translation>
        </message>
        <message>
            <source>en or es; by default the configured language.</source>
            <comment>stCLILANGUAGE</comment>
            <translation>en o es; por omisión, el idioma configurado.</translation>
        </message>
        <message>
            <source>Writes a report to a file, without a window.</source>
            <comment>stCLIREPORT</comment>
            <translation>Escribe un informe en un archivo, sin ventana.</translation>
        </message>
        <message>
            <source>See "kronvikclock2 report --help".</source>
            <comment>stCLISEEHELP</comment>
            <translation>Consulte "kronvikclock2 report --help".</translation>
        </message>
        <message>
            <source>--%1: "%2" is not an employee or group number.</source>
            <comment>stCLIBADID</comment>
            <translation>--%1: "%2" no es un número de empleado ni de grupo.</translation>
        </message>
        <message>
            <source>--%1 needs at least one number.</source>
            <comment>stCLINOIDS</comment>
            <translation>--%1 necesita al menos un número.</translation>
        </message>
        <message>
            <source>--%1: "%2" is not a date of the form YYYY-MM-DD.</source>
            <comment>stCLIBADDATE</comment>
            <translation>--%1: "%2" no es una fecha de la forma AAAA-MM-DD.</translation>
        </message>
        <message>
            <source>Say which report with --kind.</source>
            <comment>stCLINOKIND</comment>
            <translation>Indique el informe con --kind.</translation>
        </message>
        <message>
            <source>--kind: "%1" is not a report.</source>
            <comment>stCLIBADKIND</comment>
            <translation>--kind: "%1" no es un informe.</translation>
        </message>
        <message>
            <source>Give either --from and --to or --range.</source>
            <comment>stCLIRANGEORDATES</comment>
            <translation>Indique --from y --to, o bien --range.</translation>
        </message>
        <message>
            <source>Give both --from and --to.</source>
            <comment>stCLIFROMANDTO</comment>
            <translation>Indique tanto --from como --to.</translation>
        </message>
        <message>
            <source>--range: "%1" is not a period name.</source>
            <comment>stCLIBADRANGE</comment>
            <translation>--range: "%1" no es el nombre de un periodo.</translation>
        </message>
        <message>
            <source>Give either --employees or --groups.</source>
            <comment>stCLIEMPLOYEESORGROUPS</comment>
            <translation>Indique --employees o bien --groups.</translation>
        </message>
        <message>
            <source>The punctuality report covers groups or everybody, not single employees.</source>
            <comment>stCLIPUNCTUALITYEMPLOYEES</comment>
            <translation>El informe de puntualidad abarca grupos o a todos, no empleados sueltos.</translation>
        </message>
        <message>
            <source>--format: "%1" is not a format.</source>
            <comment>stCLIBADFORMAT</comment>
            <translation>--format: "%1" no es un formato.</translation>
        </message>
        <message>
            <source>Give --format, or an output file whose extension names one.</source>
            <comment>stCLINOFORMAT</comment>
            <translation>Indique --format, o un archivo de salida cuya extensión lo nombre.</translation>
        </message>
        <message>
            <source>Unexpected argument: %1</source>
            <comment>stCLIUNEXPECTED</comment>
            <translation>Argumento inesperado: %1</translation>
        </message>
        <message>
            <source>--language: "%1" is neither en nor es.</source>
            <comment>stCLIBADLANGUAGE</comment>
            <translation>--language: "%1" no es en ni es.</translation>
        </message>
        <message>
            <source>Say which file to write with --output.</source>
            <comment>stCLINOOUTPUT</comment>
            <translation>Indique con --output el archivo que se escribe.</translation>
        </message>
        <message>
            <source>The database could not be opened; no report was written.</source>
            <comment>stCLINODATABASE</comment>
            <translation>No se pudo abrir la base de datos; no se escribió ningún informe.</translation>
        </message>
        <message>
            <source>The report has been saved to %1.</source>
            <comment>stCLISAVED</comment>
            <translation>El informe se ha guardado en %1.</translation>
        </message>
        <message>
            <source>The report was not written.</source>
            <comment>stCLINOTWRITTEN</comment>
            <translation>El informe no se escribió.</translation>
        </message>
        <message>
            <source>The history of the corrected records at the end (time report).</source>
            <comment>stCLICORRECTIONS</comment>
            <translation>El historial de los registros corregidos al final (informe de horas).</translation>
        </message>
    </context>
    <context>
        <name>TReportDispatch</name>
        <message>
            <source>No temporary file could be made for the report.</source>
            <comment>stREPORTTEMPFAILED</comment>
            <translation>No se pudo crear un archivo temporal para el informe.</translation>
        </message>
        <message>
            <source>Automatic Report by %1</source>
            <comment>stEMAILREPORT</comment>
            <translation>Informe automático de %1</translation>
        </message>
        <message>
            <source>&lt;html&gt;&lt;body&gt;
&lt;h1&gt;Automatic Report&lt;/h1&gt;
&lt;p&gt;The Report has been attached&lt;/p&gt;
&lt;/body&gt;&lt;/html&gt;</source>
            <comment>stEMAILREPORTBODY</comment>
            <translation>&lt;html&gt;&lt;body&gt;
&lt;h1&gt;Informe automático&lt;/h1&gt;
&lt;p&gt;Se adjunta el informe&lt;/p&gt;
&lt;/body&gt;&lt;/html&gt;</translation>
        </message>
    </context>
    <context>
        <name>TReportForms</name>
        <message>
            <source>Include Check Station Info</source>
            <comment>stOPTSTATIONS</comment>
            <translation>Incluir información de estaciones</translation>
        </message>
        <message>
            <source>One employee per page</source>
            <comment>stOPTONEEMPLOYEEPERPAGE</comment>
            <translation>Un empleado por página</translation>
        </message>
        <message>
            <source>Include Details in the Report</source>
            <comment>stOPTDETAIL</comment>
            <translation>Incluir detalles en el informe</translation>
        </message>
        <message>
            <source>List the corrections of the period at the end</source>
            <comment>stOPTCORRECTIONS</comment>
            <translation>Listar al final las correcciones del período</translation>
        </message>
    </context>
    <context>
        <name>TReportPainter</name>
        <message>
            <source>A picture on page %1 is not a valid JPEG image.</source>
            <comment>stRPTBADPAGEJPEG</comment>
            <translation>Una imagen de la página %1 no es una imagen JPEG válida.</translation>
        </message>
    </context>
    <context>
        <name>TReportPreview</name>
        <message>
            <source>Firs&amp;t</source>
            <comment>stFIRSTPAGE</comment>
            <translation>&amp;Primera</translation>
        </message>
        <message>
            <source>Move to first page</source>
            <comment>stFIRSTPAGEHINT</comment>
            <translation>Ir a la primera página</translation>
        </message>
        <message>
            <source>Pre&amp;vious</source>
            <comment>stPREVIOUSPAGE</comment>
            <translation>A&amp;nterior</translation>
        </message>
        <message>
            <source>Move to previous page</source>
            <comment>stPREVIOUSPAGEHINT</comment>
            <translation>Ir a la página anterior</translation>
        </message>
        <message>
            <source>&amp;Next</source>
            <comment>stNEXTPAGE</comment>
            <translation>&amp;Siguiente</translation>
        </message>
        <message>
            <source>Move to next page</source>
            <comment>stNEXTPAGEHINT</comment>
            <translation>Ir a la página siguiente</translation>
        </message>
        <message>
            <source>&amp;Last</source>
            <comment>stLASTPAGE</comment>
            <translation>Ú&amp;ltima</translation>
        </message>
        <message>
            <source>Move to last page</source>
            <comment>stLASTPAGEHINT</comment>
            <translation>Ir a la última página</translation>
        </message>
        <message>
            <source>Zoom &amp;In</source>
            <comment>stZOOMIN</comment>
            <translation>A&amp;cercar</translation>
        </message>
        <message>
            <source>Zoom In (+)</source>
            <comment>stZOOMINHINT</comment>
            <translation>Acercar (+)</translation>
        </message>
        <message>
            <source>Zoom O&amp;ut</source>
            <comment>stZOOMOUT</comment>
            <translation>Al&amp;ejar</translation>
        </message>
        <message>
            <source>Zoom Out (-)</source>
            <comment>stZOOMOUTHINT</comment>
            <translation>Alejar (-)</translation>
        </message>
        <message>
            <source>Fit to Page &amp;Width</source>
            <comment>stZOOMWIDTH</comment>
            <translation>Ajustar al an&amp;cho</translation>
        </message>
        <message>
            <source>Zoom to fit page width</source>
            <comment>stZOOMWIDTHHINT</comment>
            <translation>Ajustar al ancho de la página</translation>
        </message>
        <message>
            <source>Fit to Pag&amp;e</source>
            <comment>stZOOMPAGE</comment>
            <translation>Ajustar a la pá&amp;gina</translation>
        </message>
        <message>
            <source>Zoom to fit page</source>
            <comment>stZOOMPAGEHINT</comment>
            <translation>Ajustar a la página completa</translation>
        </message>
        <message>
            <source>Page</source>
            <comment>stPAGECAPTION</comment>
            <translation>Página</translation>
        </message>
        <message>
            <source>of</source>
            <comment>stOF</comment>
            <translation>de</translation>
        </message>
        <message>
            <source>Whole Page</source>
            <comment>stZOOMPAGESHORT</comment>
            <translation>Página entera</translation>
        </message>
    </context>
    <context>
        <name>TReportRenderer</name>
        <message>
            <source>The output is not open for writing.</source>
            <comment>stRPTNOTWRITABLE</comment>
            <translation>La salida no está abierta para escritura.</translation>
        </message>
        <message>
            <source>Cannot write the file %1: %2</source>
            <comment>stRPTCANNOTWRITE</comment>
            <translation>No se puede escribir el archivo %1: %2</translation>
        </message>
    </context>
    <context>
        <name>TReportRequest</name>
        <message>
            <source>Cannot write the file %1: %2</source>
            <comment>stRPTCANNOTWRITE</comment>
            <translation>No se puede escribir el archivo %1: %2</translation>
        </message>
        <message>
            <source>Employee Time Report</source>
            <comment>stRPTEMPLOYEETIME</comment>
            <translation>Informe de horas de empleados</translation>
        </message>
        <message>
            <source>Employee Check Out Reasons</source>
            <comment>stRPTCHECKOUTREASONS</comment>
            <translation>Motivos de salida de empleados</translation>
        </message>
        <message>
            <source>Punctuality Report</source>
            <comment>stRPTPUNCTUALITY</comment>
            <translation>Informe de puntualidad</translation>
        </message>
        <message>
            <source>Exception Report</source>
            <comment>stRPTEXCEPTIONS</comment>
            <translation>Informe de excepciones</translation>
        </message>
        <message>
            <source>There is no report of kind %1.</source>
            <comment>stRPTBADKIND</comment>
            <translation>No existe el informe de tipo %1.</translation>
        </message>
        <message>
            <source>The last day of the period is before its first day.</source>
            <comment>stRPTBADPERIOD</comment>
            <translation>El último día del periodo es anterior al primero.</translation>
        </message>
        <message>
            <source>No employee or group was chosen for the report.</source>
            <comment>stRPTNOSELECTION</comment>
            <translation>No se eligió ningún empleado ni grupo para el informe.</translation>
        </message>
        <message>
            <source>There is no employee with the number %1.</source>
            <comment>stRPTNOEMPLOYEE</comment>
            <translation>No existe el empleado con el número %1.</translation>
        </message>
        <message>
            <source>There is no group with the number %1.</source>
            <comment>stRPTNOGROUP</comment>
            <translation>No existe el grupo con el número %1.</translation>
        </message>
    </context>
    <context>
        <name>TReportSnapshot</name>
        <message>
            <source>Report Snapshot File (NDR)</source>
            <comment>stRPTFORMATNDR</comment>
            <translation>Archivo de instantánea de informe (NDR)</translation>
        </message>
        <message>
            <source>Cannot write the report snapshot: %1</source>
            <comment>stRPTSNAPWRITE</comment>
            <translation>No se puede escribir la instantánea del informe: %1</translation>
        </message>
        <message>
            <source>Cannot open the file %1: %2</source>
            <comment>stRPTCANNOTOPEN</comment>
            <translation>No se puede abrir el archivo %1: %2</translation>
        </message>
        <message>
            <source>The report snapshot is damaged (%1).</source>
            <comment>stRPTSNAPDAMAGED</comment>
            <translation>La instantánea del informe está dañada (%1).</translation>
        </message>
        <message>
            <source>The file is not a report snapshot.</source>
            <comment>stRPTNOTSNAPSHOT</comment>
            <translation>El archivo no es una instantánea de informe.</translation>
        </message>
        <message>
            <source>The report snapshot was made by a newer version of the program (format %1).</source>
            <comment>stRPTSNAPNEWER</comment>
            <translation>La instantánea del informe se creó con una versión más reciente del programa (formato %1).</translation>
        </message>
        <message>
            <source>its length does not match</source>
            <comment>stRPTSNAPLENGTH</comment>
            <translation>su longitud no coincide</translation>
        </message>
        <message>
            <source>its checksum does not match</source>
            <comment>stRPTSNAPCHECKSUM</comment>
            <translation>su suma de comprobación no coincide</translation>
        </message>
        <message>
            <source>its content cannot be read</source>
            <comment>stRPTSNAPCONTENT</comment>
            <translation>su contenido no se puede leer</translation>
        </message>
    </context>
    <context>
        <name>TReportWriter</name>
        <message>
            <source>There is no tab stop left on the line.</source>
            <comment>stRPTNOTABLEFT</comment>
            <translation>No quedan tabulaciones libres en la línea.</translation>
        </message>
        <message>
            <source>Pictures of type "%1" cannot be printed; only JPG pictures can.</source>
            <comment>stRPTIMAGETYPE</comment>
            <translation>No se pueden imprimir imágenes de tipo "%1"; solo se pueden imprimir imágenes JPG.</translation>
        </message>
        <message>
            <source>The picture is not a valid JPEG image.</source>
            <comment>stRPTBADJPEG</comment>
            <translation>La imagen no es una imagen JPEG válida.</translation>
        </message>
    </context>
    <context>
        <name>TRtfRenderer</name>
        <message>
            <source>Rich Text Format (RTF)</source>
            <comment>stRPTFORMATRTF</comment>
            <translation>Texto enriquecido (RTF)</translation>
        </message>
        <message>
            <source>Cannot write the RTF file: %1</source>
            <comment>stRPTRTFWRITE</comment>
            <translation>No se puede escribir el archivo RTF: %1</translation>
        </message>
    </context>
    <context>
        <name>TSQLStringsHolder</name>
        <message>
            <source>No statement set found for %1 in %2.</source>
            <comment>stNOSTATEMENTSET</comment>
            <translation>No se encontró ningún conjunto de instrucciones para %1 en %2.</translation>
        </message>
        <message>
            <source>%1, line %2: %3</source>
            <comment>stSTATEMENTFILEERROR</comment>
            <translation>%1, línea %2: %3</translation>
        </message>
        <message>
            <source>continuation line without a statement</source>
            <comment>stSTATEMENTCONTINUATION</comment>
            <translation>línea de continuación sin instrucción</translation>
        </message>
        <message>
            <source>expected NAME=statement</source>
            <comment>stSTATEMENTEXPECTED</comment>
            <translation>se esperaba NOMBRE=instrucción</translation>
        </message>
        <message>
            <source>statement %1 is defined twice</source>
            <comment>stSTATEMENTTWICE</comment>
            <translation>la instrucción %1 está definida dos veces</translation>
        </message>
        <message>
            <source>Name already exists!</source>
            <comment>stNAMEEXISTS</comment>
            <translation>¡El nombre ya existe!</translation>
        </message>
        <message>
            <source>Invalid language index!</source>
            <comment>stINVALIDLANGUAGE</comment>
            <translation>¡Índice de idioma no válido!</translation>
        </message>
        <message>
            <source>The end of the parameter %1 is undefined.</source>
            <comment>stPARAMETERENDUNDEFINED</comment>
            <translation>No se encontró el final del parámetro %1.</translation>
        </message>
        <message>
            <source>The statement %1 does not exist.</source>
            <comment>stSTATEMENTUNKNOWN</comment>
            <translation>La instrucción %1 no existe.</translation>
        </message>
        <message>
            <source>The parameter %1 has no value.</source>
            <comment>stPARAMETERNOVALUE</comment>
            <translation>El parámetro %1 no tiene valor.</translation>
        </message>
        <message>
            <source>The parameter %1 holds a text that cannot stand in the statement.</source>
            <comment>stPARAMETERNOTINTEXT</comment>
            <translation>El parámetro %1 contiene un texto que no puede figurar en la instrucción.</translation>
        </message>
    </context>
    <context>
        <name>TStationDevices</name>
        <message>
            <source>Port %1 could not be opened!</source>
            <comment>stCOMERROROPEN</comment>
            <translation>¡No se pudo abrir el puerto %1!</translation>
        </message>
        <message>
            <source>Could not write to: %1</source>
            <comment>stCOMERRORWRITE</comment>
            <translation>No se pudo escribir en: %1</translation>
        </message>
    </context>
    <context>
        <name>TTextRenderer</name>
        <message>
            <source>Plain Text (TXT)</source>
            <comment>stRPTFORMATTXT</comment>
            <translation>Texto sin formato (TXT)</translation>
        </message>
        <message>
            <source>Cannot write the text file: %1</source>
            <comment>stRPTTEXTWRITE</comment>
            <translation>No se puede escribir el archivo de texto: %1</translation>
        </message>
    </context>
    <context>
        <name>TTimeCardCsv</name>
        <message>
            <source>Employee</source>
            <comment>stCSVEMPLOYEE</comment>
            <translation>Empleado</translation>
        </message>
        <message>
            <source>Check In</source>
            <comment>stCSVCHECKIN</comment>
            <translation>Entrada</translation>
        </message>
        <message>
            <source>Check Out</source>
            <comment>stCSVCHECKOUT</comment>
            <translation>Salida</translation>
        </message>
        <message>
            <source>Regular</source>
            <comment>stCSVREGULAR</comment>
            <translation>Normal</translation>
        </message>
        <message>
            <source>Extra</source>
            <comment>stCSVEXTRA</comment>
            <translation>Extra</translation>
        </message>
        <message>
            <source>Sick</source>
            <comment>stCSVSICK</comment>
            <translation>Enfermedad</translation>
        </message>
        <message>
            <source>Vacation</source>
            <comment>stCSVVACATION</comment>
            <translation>Vacaciones</translation>
        </message>
        <message>
            <source>Notes</source>
            <comment>stCSVNOTES</comment>
            <translation>Notas</translation>
        </message>
        <message>
            <source>Total</source>
            <comment>stCSVTOTAL</comment>
            <translation>Total</translation>
        </message>
    </context>
    <context>
        <name>TVelloxBSP</name>
        <message>
            <source>The fingerprint reader is not available.</source>
            <comment>stREADERNOTAVAILABLE</comment>
            <translation>El lector de huellas digitales no está disponible.</translation>
        </message>
        <message>
            <source>The fingerprint reader failed in %1 (%2).</source>
            <comment>stREADERCALLFAILED</comment>
            <translation>El lector de huellas digitales falló en %1 (%2).</translation>
        </message>
        <message>
            <source>The fingerprint reader gave no number for %1.</source>
            <comment>stREADERNONUMBER</comment>
            <translation>El lector de huellas digitales no devolvió ningún número para %1.</translation>
        </message>
    </context>
    <context>
        <name>TdtmAppData</name>
        <message>
            <source>The access to the database is not properly configured or can not access the database. 
Error: %1
Do you want to change the database settings?</source>
            <comment>stDBCONFIGERROR</comment>
            <translation>El acceso a la base de datos no está bien configurado o no se puede acceder a la base de datos. 
Error: %1
¿Desea cambiar la configuración de la base de datos?</translation>
        </message>
        <message>
            <source>The specified database does not contain the necessary tables to store the information. 
Do you want to create them now?</source>
            <comment>stNOALLTABLESEXIST</comment>
            <translation>La base de datos indicada no contiene las tablas necesarias para guardar la información. 
¿Desea crearlas ahora?</translation>
        </message>
        <message>
            <source>Application cannot continue!</source>
            <comment>stAPPCANTCONTINUE</comment>
            <translation>¡La aplicación no puede continuar!</translation>
        </message>
        <message>
            <source>The computer's clock could not be set to the time of the database server (%1).
The program goes on with the computer's own time.</source>
            <comment>stSYNCTIMEERROR</comment>
            <translation>No se pudo ajustar el reloj del equipo a la hora del servidor de la base de datos (%1).
El programa continúa con la hora del equipo.</translation>
        </message>
        <message>
            <source>The tables cannot be created. Verify that the database account has table creation privileges. 
Application cannot continue!</source>
            <comment>stTABLECREATIONERROR</comment>
            <translation>No se pueden crear las tablas. Verifique que la cuenta de la base de datos tenga privilegios para crear tablas. 
¡La aplicación no puede continuar!</translation>
        </message>
        <message>
            <source>The tables have been created successfully!</source>
            <comment>stTABLECREATIONSUCCEDED</comment>
            <translation>¡Las tablas se crearon correctamente!</translation>
        </message>
        <message>
            <source>File not supported</source>
            <comment>stFILENOTSUPPORTED</comment>
            <translation>Tipo de archivo no admitido</translation>
        </message>
        <message>
            <source>The picture %1 cannot be read: %2</source>
            <comment>stPICTUREREADERROR</comment>
            <translation>No se puede leer la imagen %1: %2</translation>
        </message>
        <message>
            <source>The database file %1 is damaged and cannot be used.
Do you want to open the database settings? (No ends the program.)</source>
            <comment>stDBFILEDAMAGED</comment>
            <translation>El archivo de base de datos %1 está dañado y no se puede usar.
¿Desea abrir la configuración de la base de datos? (No termina el programa.)</translation>
        </message>
        <message>
            <source>The database file %1 cannot be found: it may have been moved, renamed or deleted.
Do you want to create a new, empty database in its place? (No opens the database settings.)</source>
            <comment>stDBFILEMISSING</comment>
            <translation>No se encuentra el archivo de base de datos %1: puede que se haya movido, renombrado o borrado.
¿Desea crear una base de datos nueva y vacía en su lugar? (No abre la configuración de la base de datos.)</translation>
        </message>
        <message>
            <source>The database in %1 cannot be written (the folder or the file is read-only).
Punches will NOT be recorded until this user may write there. Please tell your administrator.</source>
            <comment>stDBREADONLY</comment>
            <translation>No se puede escribir en la base de datos de %1 (la carpeta o el archivo son de solo lectura).
Las marcaciones NO se registrarán hasta que este usuario pueda escribir ahí. Avise a su administrador.</translation>
        </message>
    </context>
    <context>
        <name>TfrmAbout</name>
        <message>
            <source>About Horavant</source>
            <comment>stABOUTCAPTION</comment>
            <translation>Acerca de Horavant</translation>
        </message>
        <message>
            <source>Version:</source>
            <comment>stVERSIONLABEL</comment>
            <translation>Versión:</translation>
        </message>
        <message>
            <source>Programming Crew:</source>
            <comment>stCREWLABEL</comment>
            <translation>Equipo de programación:</translation>
        </message>
        <message>
            <source>Ok</source>
            <comment>stOKBUTTON</comment>
            <translation>Aceptar</translation>
        </message>
    </context>
    <context>
        <name>TfrmAppOptions</name>
        <message>
            <source>Application Options</source>
            <comment>stAPPOPTIONS</comment>
            <translation>Opciones de la aplicación</translation>
        </message>
        <message>
            <source>Company Settings</source>
            <comment>stPAGECOMPANY</comment>
            <translation>Datos de la empresa</translation>
        </message>
        <message>
            <source>Name</source>
            <comment>stCOMPANYNAME</comment>
            <translation>Nombre</translation>
        </message>
        <message>
            <source>Address</source>
            <comment>stCOMPANYADDRESS</comment>
            <translation>Dirección</translation>
        </message>
        <message>
            <source>Show company name on main window</source>
            <comment>stSHOWCOMPANYNAME</comment>
            <translation>Mostrar el nombre de la empresa en la ventana principal</translation>
        </message>
        <message>
            <source>Company Logo</source>
            <comment>stCOMPANYLOGO</comment>
            <translation>Logotipo de la empresa</translation>
        </message>
        <message>
            <source>Language</source>
            <comment>stLANGUAGE</comment>
            <translation>Idioma</translation>
        </message>
        <message>
            <source>Check Station Description</source>
            <comment>stSTATIONDESC</comment>
            <translation>Descripción de la estación de marcaje</translation>
        </message>
        <message>
            <source>Time Accounting</source>
            <comment>stPAGETIMEACCOUNTING</comment>
            <translation>Cómputo del tiempo</translation>
        </message>
        <message>
            <source> Rounding </source>
            <comment>stROUNDING</comment>
            <translation> Redondeo </translation>
        </message>
        <message>
            <source>None (Exact Payment)</source>
            <comment>stROUNDNONE</comment>
            <translation>Ninguno (pago exacto)</translation>
        </message>
        <message>
            <source>15 minutes</source>
            <comment>stROUND15</comment>
            <translation>15 minutos</translation>
        </message>
        <message>
            <source>30 minutes</source>
            <comment>stROUND30</comment>
            <translation>30 minutos</translation>
        </message>
        <message>
            <source> Extra Time </source>
            <comment>stEXTRATIME</comment>
            <translation> Tiempo extra </translation>
        </message>
        <message>
            <source>Daily</source>
            <comment>stEXTRADAILY</comment>
            <translation>Diario</translation>
        </message>
        <message>
            <source>Weekly</source>
            <comment>stEXTRAWEEKLY</comment>
            <translation>Semanal</translation>
        </message>
        <message>
            <source>Monthly</source>
            <comment>stEXTRAMONTHLY</comment>
            <translation>Mensual</translation>
        </message>
        <message>
            <source>No extra time</source>
            <comment>stEXTRANONE</comment>
            <translation>Sin tiempo extra</translation>
        </message>
        <message>
            <source> Time Format </source>
            <comment>stTIMEFORMAT</comment>
            <translation> Formato de hora </translation>
        </message>
        <message>
            <source>Civilian ( 10:20 pm )</source>
            <comment>stTIMECIVILIAN</comment>
            <translation>Civil ( 10:20 pm )</translation>
        </message>
        <message>
            <source>Military ( 22:20 )</source>
            <comment>stTIMEMILITARY</comment>
            <translation>Militar ( 22:20 )</translation>
        </message>
        <message>
            <source>Check Out Reasons</source>
            <comment>stCHECKOUTREASONSBTN</comment>
            <translation>Motivos de salida</translation>
        </message>
        <message>
            <source>Database Connection</source>
            <comment>stPAGEDATABASE</comment>
            <translation>Conexión a la base de datos</translation>
        </message>
        <message>
            <source>Choose Database</source>
            <comment>stCHOOSEDATABASE</comment>
            <translation>Elegir base de datos</translation>
        </message>
        <message>
            <source>Local Database (Standalone Operation)</source>
            <comment>stDBCHOICELOCAL</comment>
            <translation>Base de datos local (funcionamiento independiente)</translation>
        </message>
        <message>
            <source>Interbase (Networked)</source>
            <comment>stDBCHOICEINTERBASE</comment>
            <translation>Interbase (en red)</translation>
        </message>
        <message>
            <source>Microsoft SQL Server (Networked)</source>
            <comment>stDBCHOICEMSSQL</comment>
            <translation>Microsoft SQL Server (en red)</translation>
        </message>
        <message>
            <source>My SQL (Networked)</source>
            <comment>stDBCHOICEMYSQL</comment>
            <translation>My SQL (en red)</translation>
        </message>
        <message>
            <source>Oracle (Networked)</source>
            <comment>stDBCHOICEORACLE</comment>
            <translation>Oracle (en red)</translation>
        </message>
        <message>
            <source>Host</source>
            <comment>stDBHOSTLABEL</comment>
            <translation>Servidor</translation>
        </message>
        <message>
            <source>Database Name</source>
            <comment>stDBNAMELABEL</comment>
            <translation>Nombre de la base de datos</translation>
        </message>
        <message>
            <source>Username</source>
            <comment>stDBUSERLABEL</comment>
            <translation>Usuario</translation>
        </message>
        <message>
            <source>Password</source>
            <comment>stDBPASSWORDLABEL</comment>
            <translation>Contraseña</translation>
        </message>
        <message>
            <source>Test &amp;Connection</source>
            <comment>stTESTCONNECTION</comment>
            <translation>Probar &amp;conexión</translation>
        </message>
        <message>
            <source>Security &amp;&amp; Operation</source>
            <comment>stPAGESECURITY</comment>
            <translation>Seguridad &amp;&amp; funcionamiento</translation>
        </message>
        <message>
            <source>Ask administrator password when application starts</source>
            <comment>stPASSWORDATSTART</comment>
            <translation>Pedir la contraseña de administrador al iniciar la aplicación</translation>
        </message>
        <message>
            <source>Ask administrator password when application finishes</source>
            <comment>stPASSWORDATCLOSE</comment>
            <translation>Pedir la contraseña de administrador al terminar la aplicación</translation>
        </message>
        <message>
            <source>The PC only runs this application</source>
            <comment>stDEDICATEDPC</comment>
            <translation>El PC solo ejecuta esta aplicación</translation>
        </message>
        <message>
            <source>Minimize to tray icon</source>
            <comment>stMINIMIZETOTRAY</comment>
            <translation>Minimizar al icono de la bandeja</translation>
        </message>
        <message>
            <source>Use continuous scan</source>
            <comment>stUSECONTINUOUSSCAN</comment>
            <translation>Usar lectura continua</translation>
        </message>
        <message>
            <source>Synchronize this computer with server time</source>
            <comment>stSYNCHRONIZETIME</comment>
            <translation>Sincronizar este equipo con la hora del servidor</translation>
        </message>
        <message>
            <source>Show hints in the application windows</source>
            <comment>stSHOWAPPHINTS</comment>
            <translation>Mostrar ayudas en las ventanas de la aplicación</translation>
        </message>
        <message>
            <source>Use 1:N fingerprint matching</source>
            <comment>stMATCHFINGERPRINTS</comment>
            <translation>Usar identificación de huellas 1:N</translation>
        </message>
        <message>
            <source>Display picture for</source>
            <comment>stDISPLAYPICTUREFOR</comment>
            <translation>Mostrar la foto durante</translation>
        </message>
        <message>
            <source>secs</source>
            <comment>stSECS</comment>
            <translation>s</translation>
        </message>
        <message>
            <source>E-Mail Account Settings</source>
            <comment>stPAGEEMAIL</comment>
            <translation>Cuenta de correo electrónico</translation>
        </message>
        <message>
            <source>E-mail Address</source>
            <comment>stEMAILADDRESS</comment>
            <translation>Correo electrónico</translation>
        </message>
        <message>
            <source>POP Server</source>
            <comment>stPOPSERVER</comment>
            <translation>Servidor POP</translation>
        </message>
        <message>
            <source>POP Port</source>
            <comment>stPOPPORT</comment>
            <translation>Puerto POP</translation>
        </message>
        <message>
            <source>SMTP Server</source>
            <comment>stSMTPSERVER</comment>
            <translation>Servidor SMTP</translation>
        </message>
        <message>
            <source>SMTP Port</source>
            <comment>stSMTPPORT</comment>
            <translation>Puerto SMTP</translation>
        </message>
        <message>
            <source>Username</source>
            <comment>stEMAILUSERNAME</comment>
            <translation>Usuario</translation>
        </message>
        <message>
            <source>Password</source>
            <comment>stEMAILPASSWORD</comment>
            <translation>Contraseña</translation>
        </message>
        <message>
            <source>Send only over an encrypted connection (TLS)</source>
            <comment>stEMAILREQUIRETLS</comment>
            <translation>Enviar solo por una conexión cifrada (TLS)</translation>
        </message>
        <message>
            <source>&amp;Test</source>
            <comment>stTESTEMAIL</comment>
            <translation>&amp;Probar</translation>
        </message>
        <message>
            <source>Access Control</source>
            <comment>stPAGEACCESSCONTROL</comment>
            <translation>Control de acceso</translation>
        </message>
        <message>
            <source>Enable access control</source>
            <comment>stEACENABLED</comment>
            <translation>Activar el control de acceso</translation>
        </message>
        <message>
            <source>Port</source>
            <comment>stPORT</comment>
            <translation>Puerto</translation>
        </message>
        <message>
            <source>Check In Control Code</source>
            <comment>stCHECKINCODE</comment>
            <translation>Código de control de entrada</translation>
        </message>
        <message>
            <source>Test</source>
            <comment>stTESTBUTTON</comment>
            <translation>Probar</translation>
        </message>
        <message>
            <source>Check Out Control Code</source>
            <comment>stCHECKOUTCODE</comment>
            <translation>Código de control de salida</translation>
        </message>
        <message>
            <source>Check In Sound</source>
            <comment>stCHECKINSOUND</comment>
            <translation>Sonido de entrada</translation>
        </message>
        <message>
            <source>Check Out Sound</source>
            <comment>stCHECKOUTSOUND</comment>
            <translation>Sonido de salida</translation>
        </message>
        <message>
            <source>&amp;Help</source>
            <comment>stHELPBUTTON</comment>
            <translation>A&amp;yuda</translation>
        </message>
        <message>
            <source>OK</source>
            <comment>stOKBUTTON</comment>
            <translation>Aceptar</translation>
        </message>
        <message>
            <source>Cancel</source>
            <comment>stCANCELBUTTON</comment>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>The new settings have been saved successfully.</source>
            <comment>stSETTINGSSAVED</comment>
            <translation>Los nuevos ajustes se han guardado correctamente.</translation>
        </message>
        <message>
            <source>Database File</source>
            <comment>stDBFILELABEL</comment>
            <translation>Archivo de base de datos</translation>
        </message>
        <message>
            <source>The application will work in standalone mode. Recommended for a small office with a single computer at the entrance.</source>
            <comment>stDBLOCAL</comment>
            <translation>La aplicación funcionará de forma independiente. Recomendado para una oficina pequeña con un solo equipo en la entrada.</translation>
        </message>
        <message>
            <source>The application will store the information in an Interbase Server. Please provide the connection settings to an existing database. Recommended for small to mid size companies with networking needs.</source>
            <comment>stDBINTERBASE</comment>
            <translation>La aplicación guardará la información en un servidor Interbase. Indique los ajustes de conexión a una base de datos existente. Recomendado para empresas pequeñas y medianas con necesidades de red.</translation>
        </message>
        <message>
            <source>The application will store the information in Microsoft SQL Server. Please provide the parameters needed to establish a network connection. Recommended for mid-size to large corporations with full networking needs.</source>
            <comment>stDBMSSQL</comment>
            <translation>La aplicación guardará la información en Microsoft SQL Server. Indique los parámetros necesarios para establecer una conexión de red. Recomendado para empresas medianas y grandes con necesidades completas de red.</translation>
        </message>
        <message>
            <source>The application will store the information in a MySQL Server. Please provide the connection settings to an existing database. Recommended for small to mid size companies with networking needs.</source>
            <comment>stDBMYSQL</comment>
            <translation>La aplicación guardará la información en un servidor MySQL. Indique los ajustes de conexión a una base de datos existente. Recomendado para empresas pequeñas y medianas con necesidades de red.</translation>
        </message>
        <message>
            <source>The application will store the information in an Oracle Server. Please provide the parameters needed to establish a network connection. Recommended for mid-size to corporations with full networking needs.</source>
            <comment>stDBORACLE</comment>
            <translation>La aplicación guardará la información en un servidor Oracle. Indique los parámetros necesarios para establecer una conexión de red. Recomendado para empresas medianas y grandes con necesidades completas de red.</translation>
        </message>
        <message>
            <source>This function will run the application exclusively by hiding your Windows® Start Up Button, Task Bar and Icons. Do you want to proceed?</source>
            <comment>stDEDICATEDPCCONFIRM</comment>
            <translation>Esta función ejecutará la aplicación en exclusiva ocultando el botón de inicio, la barra de tareas y los iconos de Windows®. ¿Desea continuar?</translation>
        </message>
        <message>
            <source>Pictures (*.jpg *.jpeg *.png *.bmp);;JPEG pictures (*.jpg *.jpeg);;PNG pictures (*.png);;Bitmaps (*.bmp)</source>
            <comment>stLOGOFILTER</comment>
            <translation>Imágenes (*.jpg *.jpeg *.png *.bmp);;Imágenes JPEG (*.jpg *.jpeg);;Imágenes PNG (*.png);;Mapas de bits (*.bmp)</translation>
        </message>
        <message>
            <source>Databases (*.db *.sqlite);;All files (*)</source>
            <comment>stDBFILEFILTER</comment>
            <translation>Bases de datos (*.db *.sqlite);;Todos los archivos (*)</translation>
        </message>
        <message>
            <source>Connecting to the database...</source>
            <comment>stDBCONNECTING</comment>
            <translation>Conectando con la base de datos...</translation>
        </message>
        <message>
            <source>Do you want to create them now?</source>
            <comment>stCREATETABLESNOW</comment>
            <translation>¿Desea crearlas ahora?</translation>
        </message>
        <message>
            <source>Sending the test e-mail...</source>
            <comment>stEMAILSENDING</comment>
            <translation>Enviando el correo de prueba...</translation>
        </message>
        <message>
            <source>A test e-mail has been sent successfully!</source>
            <comment>stMAILSUCCEDED</comment>
            <translation>¡Se ha enviado correctamente un correo de prueba!</translation>
        </message>
        <message>
            <source>Incorrect settings! E-mail test failed.</source>
            <comment>stMAILFAILED</comment>
            <translation>¡Ajustes incorrectos! Falló la prueba de correo electrónico.</translation>
        </message>
        <message>
            <source>Sound</source>
            <comment>stSOUNDFILE</comment>
            <translation>Sonido</translation>
        </message>
        <message>
            <source>Wav File (*.wav);;Wave File (*.wave)</source>
            <comment>stSOUNDFILTER</comment>
            <translation>Archivo Wav (*.wav);;Archivo Wave (*.wave)</translation>
        </message>
        <message>
            <source>The  test has been executed successfully!</source>
            <comment>stTESTSUCCESS</comment>
            <translation>¡La prueba se ha ejecutado correctamente!</translation>
        </message>
        <message>
            <source>Test Failed!</source>
            <comment>stTESTERROR</comment>
            <translation>¡La prueba ha fallado!</translation>
        </message>
        <message>
            <source>The new database settings take effect when the program is started again.</source>
            <comment>stRESTARTNEEDED</comment>
            <translation>Los nuevos ajustes de la base de datos se aplican cuando el programa se inicie de nuevo.</translation>
        </message>
        <message>
            <source>Report Paper</source>
            <comment>stREPORTPAPER</comment>
            <translation>Papel de los informes</translation>
        </message>
        <message>
            <source>As usual in this computer's region</source>
            <comment>stPAPERFROMREGION</comment>
            <translation>El habitual en la región de este equipo</translation>
        </message>
        <message>
            <source>US Letter</source>
            <comment>stPAPERLETTER</comment>
            <translation>Carta (EE. UU.)</translation>
        </message>
        <message>
            <source>Server certificate</source>
            <comment>stEMAILCAFILE</comment>
            <translation>Certificado del servidor</translation>
        </message>
        <message>
            <source>Only for a server with a certificate of the office's own (PEM file)</source>
            <comment>stEMAILCAFILEHINT</comment>
            <translation>Solo para un servidor con un certificado propio de la oficina (archivo PEM)</translation>
        </message>
        <message>
            <source>Certificates (*.pem *.crt);;All Files (*)</source>
            <comment>stEMAILCAFILTER</comment>
            <translation>Certificados (*.pem *.crt);;Todos los archivos (*)</translation>
        </message>
        <message>
            <source>The database and mail passwords are kept in the desktop's secret store.</source>
            <comment>stSECRETSINSTORE</comment>
            <translation>Las contraseñas de la base de datos y del correo se guardan en el almacén de secretos del escritorio.</translation>
        </message>
        <message>
            <source>The database and mail passwords are kept in this user's settings file, which only this user can read.</source>
            <comment>stSECRETSINFILE</comment>
            <translation>Las contraseñas de la base de datos y del correo se guardan en el archivo de configuración de este usuario, que solo este usuario puede leer.</translation>
        </message>
        <message>
            <source>Same employee punches again after</source>
            <comment>stSCANREPEAT</comment>
            <translation>El mismo empleado vuelve a registrar tras</translation>
        </message>
        <message>
            <source>Fingerprint Reader</source>
            <translation>Lector de huellas</translation>
        </message>
        <message>
            <source>Reader used by this station</source>
            <translation>Lector que usa esta estación</translation>
        </message>
        <message>
            <source>The reader vendor's automation server</source>
            <translation>El servidor de automatización del fabricante del lector</translation>
        </message>
        <message>
            <source>A reader driven by libfprint (USB and built-in readers)</source>
            <translation>Un lector gestionado por libfprint (lectores USB e integrados)</translation>
        </message>
        <message>
            <source>Readers found</source>
            <translation>Lectores encontrados</translation>
        </message>
        <message>
            <source>&amp;Look Again</source>
            <translation>&amp;Buscar de nuevo</translation>
        </message>
        <message>
            <source>The first reader found</source>
            <translation>El primer lector encontrado</translation>
        </message>
        <message>
            <source>%1 (not connected)</source>
            <translation>%1 (no conectado)</translation>
        </message>
        <message>
            <source>This station is using this reader.</source>
            <translation>Esta estación está usando este lector.</translation>
        </message>
        <message>
            <source>The reader is ready.</source>
            <translation>El lector está listo.</translation>
        </message>
        <message>
            <source>Connect it and press Look Again.</source>
            <translation>Conéctelo y pulse Buscar de nuevo.</translation>
        </message>
        <message>
            <source>PostgreSQL (Networked)</source>
            <comment>stDBCHOICEPOSTGRES</comment>
            <translation>PostgreSQL (en red)</translation>
        </message>
        <message>
            <source>The application will store the information in a PostgreSQL Server (port 5432 unless the host names another, as in "server:5433"). Please provide the connection settings to an existing database. Recommended for small to large companies with networking needs.</source>
            <comment>stDBPOSTGRES</comment>
            <translation>La aplicación guardará la información en un servidor PostgreSQL (puerto 5432 salvo que el host indique otro, como en "servidor:5433"). Indique los datos de conexión a una base de datos existente. Recomendado para empresas pequeñas a grandes con necesidades de red.</translation>
        </message>
        <message>
            <source>Check the &amp;File for Damage</source>
            <comment>stCHECKDATABASEFILE</comment>
            <translation>Comprobar si el &amp;archivo está dañado</translation>
        </message>
        <message>
            <source>Checking the whole database file for damage. A large file takes a while...</source>
            <comment>stDBCHECKINGFILE</comment>
            <translation>Comprobando si el archivo de base de datos entero está dañado. Un archivo grande tarda un rato...</translation>
        </message>
        <message>
            <source>Web Access</source>
            <translation>Acceso web</translation>
        </message>
        <message>
            <source>Serve the web pages (who is in, my hours) to phones and browsers</source>
            <translation>Ofrecer las páginas web (quién está, mis horas) a teléfonos y navegadores</translation>
        </message>
        <message>
            <source>Address to listen on</source>
            <translation>Dirección de escucha</translation>
        </message>
        <message>
            <source>127.0.0.1: this computer only. 0.0.0.0: every network this computer is in.</source>
            <translation>127.0.0.1: solo este equipo. 0.0.0.0: todas las redes a las que está conectado este equipo.</translation>
        </message>
        <message>
            <source>Port</source>
            <translation>Puerto</translation>
        </message>
        <message>
            <source>Certificate</source>
            <translation>Certificado</translation>
        </message>
        <message>
            <source>Empty: a certificate of this computer's own (PEM file)</source>
            <translation>Vacío: un certificado propio de este equipo (archivo PEM)</translation>
        </message>
        <message>
            <source>&amp;Browse...</source>
            <translation>&amp;Examinar...</translation>
        </message>
        <message>
            <source>Key</source>
            <translation>Clave</translation>
        </message>
        <message>
            <source>The certificate's private key (PEM file)</source>
            <translation>La clave privada del certificado (archivo PEM)</translation>
        </message>
        <message>
            <source>Allowed networks</source>
            <translation>Redes permitidas</translation>
        </message>
        <message>
            <source>Addresses with a prefix length, separated by commas, such as 192.168.1.0/24, 127.0.0.1/32</source>
            <translation>Direcciones con longitud de prefijo, separadas por comas, como 192.168.1.0/24, 127.0.0.1/32</translation>
        </message>
        <message>
            <source>The pages are served by "kronvikclock2 serve" (the service horavant-web); it takes new settings when it is started again.</source>
            <translation>Las páginas las ofrece "kronvikclock2 serve" (el servicio horavant-web); toma la nueva configuración cuando se vuelve a iniciar.</translation>
        </message>
        <message>
            <source>PEM files (*.pem *.crt *.key);;All files (*)</source>
            <translation>Archivos PEM (*.pem *.crt *.key);;Todos los archivos (*)</translation>
        </message>
        <message>
            <source>A certificate of this computer's own will be made when the web pages first start.</source>
            <translation>Se creará un certificado propio de este equipo cuando las páginas web se inicien por primera vez.</translation>
        </message>
        <message>
            <source>Certificate fingerprint (SHA-256): %1</source>
            <translation>Huella digital del certificado (SHA-256): %1</translation>
        </message>
        <message>
            <source>On a phone in an allowed network, open %1</source>
            <translation>En un teléfono de una red permitida, abra %1</translation>
        </message>
        <message>
            <source>Only this computer can open the pages, at %1. For phones, listen on 0.0.0.0 or on this computer's network address.</source>
            <translation>Solo este equipo puede abrir las páginas, en %1. Para los teléfonos, escuche en 0.0.0.0 o en la dirección de red de este equipo.</translation>
        </message>
        <message>
            <source>None of this computer's network addresses is in the allowed networks: phones cannot open the pages.</source>
            <translation>Ninguna dirección de red de este equipo está en las redes permitidas: los teléfonos no pueden abrir las páginas.</translation>
        </message>
        <message>
            <source>Registered tablets</source>
            <translation>Tabletas registradas</translation>
        </message>
        <message>
            <source>Name</source>
            <translation>Nombre</translation>
        </message>
        <message>
            <source>Registered</source>
            <translation>Registrada</translation>
        </message>
        <message>
            <source>Last used</source>
            <translation>Último uso</translation>
        </message>
        <message>
            <source>Register &amp;Tablet...</source>
            <translation>Registrar &amp;tableta...</translation>
        </message>
        <message>
            <source>Re&amp;voke</source>
            <translation>Re&amp;vocar</translation>
        </message>
        <message>
            <source>never</source>
            <translation>nunca</translation>
        </message>
        <message>
            <source>Revoke the tablet "%1"? Its key stops working at once; its punches are kept.</source>
            <translation>¿Revocar la tableta "%1"? Su clave deja de funcionar de inmediato; sus marcaciones se conservan.</translation>
        </message>
        <message>
            <source>The tablet was NOT revoked; its key still works.</source>
            <translation>La tableta NO se ha revocado; su clave sigue funcionando.</translation>
        </message>
    </context>
    <context>
        <name>TfrmAutomaticReports</name>
        <message>
            <source>Automated Reports by Email</source>
            <comment>stFRMAUTOMATICREPORTS</comment>
            <translation>Informes automáticos por correo</translation>
        </message>
        <message>
            <source>Shows the current automated reports</source>
            <comment>stLVEMAILREPORTSHINT</comment>
            <translation>Muestra los informes automáticos actuales</translation>
        </message>
        <message>
            <source>Report</source>
            <comment>stCOLREPORT</comment>
            <translation>Informe</translation>
        </message>
        <message>
            <source>Emails</source>
            <comment>stCOLEMAILS</comment>
            <translation>Correos</translation>
        </message>
        <message>
            <source>Next Report</source>
            <comment>stCOLNEXTREPORT</comment>
            <translation>Próximo informe</translation>
        </message>
        <message>
            <source>Last Failure</source>
            <comment>stCOLLASTFAILURE</comment>
            <translation>Último fallo</translation>
        </message>
        <message>
            <source>&amp;Add</source>
            <comment>stBTNADD</comment>
            <translation>&amp;Agregar</translation>
        </message>
        <message>
            <source>Add new automated report</source>
            <comment>stBTNADDHINT</comment>
            <translation>Agregar un nuevo informe automático</translation>
        </message>
        <message>
            <source>&amp;Edit</source>
            <comment>stBTNEDIT</comment>
            <translation>&amp;Editar</translation>
        </message>
        <message>
            <source>Edit selected report</source>
            <comment>stBTNEDITHINT</comment>
            <translation>Editar el informe seleccionado</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <comment>stBTNDELETE</comment>
            <translation>E&amp;liminar</translation>
        </message>
        <message>
            <source>Delete selected report</source>
            <comment>stBTNDELETEHINT</comment>
            <translation>Eliminar el informe seleccionado</translation>
        </message>
        <message>
            <source>&amp;Close</source>
            <comment>stBTNCLOSE</comment>
            <translation>&amp;Cerrar</translation>
        </message>
        <message>
            <source>Are you sure you want to delete this Automatic Email Report?</source>
            <comment>stDELETECOFIRM</comment>
            <translation>¿Está seguro de que desea eliminar este informe automático por correo?</translation>
        </message>
        <message>
            <source>Automatic Email Report Modified Successfully!</source>
            <comment>stDELETESUCCESS</comment>
            <translation>¡Informe automático por correo modificado con éxito!</translation>
        </message>
    </context>
    <context>
        <name>TfrmCheckOutReasons</name>
        <message>
            <source>Check Out Reasons Catalog</source>
            <comment>stFRMCHECKOUTREASONS</comment>
            <translation>Catálogo de motivos de salida</translation>
        </message>
        <message>
            <source>List of check out reasons</source>
            <comment>stLBXREASONSHINT</comment>
            <translation>Lista de motivos de salida</translation>
        </message>
        <message>
            <source>Code</source>
            <comment>stLBLCODE</comment>
            <translation>Código</translation>
        </message>
        <message>
            <source>Reason identification code</source>
            <comment>stEDTCODEHINT</comment>
            <translation>Código que identifica el motivo</translation>
        </message>
        <message>
            <source>Reason</source>
            <comment>stLBLREASON</comment>
            <translation>Motivo</translation>
        </message>
        <message>
            <source>Description of the reason</source>
            <comment>stEDTREASONHINT</comment>
            <translation>Descripción del motivo</translation>
        </message>
        <message>
            <source>&amp;Add</source>
            <comment>stACTSETADD</comment>
            <translation>&amp;Agregar</translation>
        </message>
        <message>
            <source>Add a reason to the catalog</source>
            <comment>stACTSETADDHINT</comment>
            <translation>Agregar un motivo al catálogo</translation>
        </message>
        <message>
            <source>&amp;Modify</source>
            <comment>stACTSETMODIFY</comment>
            <translation>&amp;Modificar</translation>
        </message>
        <message>
            <source>Edit selected reason</source>
            <comment>stACTSETMODIFYHINT</comment>
            <translation>Modificar el motivo seleccionado</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <comment>stACTDELETE</comment>
            <translation>&amp;Eliminar</translation>
        </message>
        <message>
            <source>Erase selected reason</source>
            <comment>stACTDELETEHINT</comment>
            <translation>Eliminar el motivo seleccionado</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <comment>stACTADD</comment>
            <translation>&amp;Guardar</translation>
        </message>
        <message>
            <source>Save reason</source>
            <comment>stACTADDHINT</comment>
            <translation>Guardar el motivo</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <comment>stACTMODIFY</comment>
            <translation>&amp;Guardar</translation>
        </message>
        <message>
            <source>Save changes</source>
            <comment>stACTMODIFYHINT</comment>
            <translation>Guardar los cambios</translation>
        </message>
        <message>
            <source>&amp;Cancel</source>
            <comment>stACTCANCEL</comment>
            <translation>&amp;Cancelar</translation>
        </message>
        <message>
            <source>Cancel changes</source>
            <comment>stACTCANCELHINT</comment>
            <translation>Descartar los cambios</translation>
        </message>
        <message>
            <source>Help</source>
            <comment>stACTOPENHELP</comment>
            <translation>Ayuda</translation>
        </message>
        <message>
            <source>Are you sure you want to delete this Check Out Reason?</source>
            <comment>stDELETEWARNING</comment>
            <translation>¿Está seguro de que desea eliminar este motivo de salida?</translation>
        </message>
        <message>
            <source>This Reason Name or Code already exist on DB! Please try with another one.</source>
            <comment>stREASONEXIST</comment>
            <translation>¡Ya existe un motivo con ese nombre o código en la base de datos! Intente con otro.</translation>
        </message>
        <message>
            <source>First you have to add Check Out Reasons. Do you want to do it now?</source>
            <comment>stCHECKVERIF</comment>
            <translation>Primero debe agregar motivos de salida. ¿Desea hacerlo ahora?</translation>
        </message>
    </context>
    <context>
        <name>TfrmChooseEmployee</name>
        <message>
            <source>Choose Employee</source>
            <comment>stCHOOSEEMPLOYEE</comment>
            <translation>Elegir empleado</translation>
        </message>
        <message>
            <source>Please select the employee you want to edit</source>
            <comment>stCHOOSEPROMPT</comment>
            <translation>Seleccione el empleado que desea editar</translation>
        </message>
        <message>
            <source>Active</source>
            <comment>stACTIVE</comment>
            <translation>Activo</translation>
        </message>
        <message>
            <source>Show only current employees</source>
            <comment>stSHOWACTIVEHINT</comment>
            <translation>Mostrar solo los empleados activos</translation>
        </message>
        <message>
            <source>All Employees</source>
            <comment>stALLEMPLOYEES</comment>
            <translation>Todos los empleados</translation>
        </message>
        <message>
            <source>Show all employees</source>
            <comment>stSHOWALLHINT</comment>
            <translation>Mostrar todos los empleados</translation>
        </message>
        <message>
            <source>Select employee from the list</source>
            <comment>stLBXEMPLOYEEHINT</comment>
            <translation>Seleccione el empleado de la lista</translation>
        </message>
        <message>
            <source>&amp;Add</source>
            <comment>stADD</comment>
            <translation>&amp;Agregar</translation>
        </message>
        <message>
            <source>Add new employee</source>
            <comment>stADDEMPLOYEEHINT</comment>
            <translation>Agregar un empleado nuevo</translation>
        </message>
        <message>
            <source>&amp;Edit</source>
            <comment>stEDIT</comment>
            <translation>&amp;Editar</translation>
        </message>
        <message>
            <source>Edit selected employee</source>
            <comment>stEDITEMPLOYEEHINT</comment>
            <translation>Editar el empleado seleccionado</translation>
        </message>
        <message>
            <source>Edit &amp;Time</source>
            <comment>stEDITTIME</comment>
            <translation>Editar &amp;tiempo</translation>
        </message>
        <message>
            <source>Edit time of selected employee</source>
            <comment>stEDITTIMEHINT</comment>
            <translation>Editar el tiempo del empleado seleccionado</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <comment>stDELETE</comment>
            <translation>&amp;Eliminar</translation>
        </message>
        <message>
            <source>Delete selected employee</source>
            <comment>stDELETEEMPLOYEEHINT</comment>
            <translation>Eliminar el empleado seleccionado</translation>
        </message>
        <message>
            <source>&amp;Help</source>
            <comment>stHELP</comment>
            <translation>A&amp;yuda</translation>
        </message>
        <message>
            <source>&amp;Close</source>
            <comment>stCLOSE</comment>
            <translation>&amp;Cerrar</translation>
        </message>
        <message>
            <source>The Administrator Account Can not be Deleted!</source>
            <comment>stDELETEADMIN</comment>
            <translation>¡La cuenta del administrador no se puede eliminar!</translation>
        </message>
        <message>
            <source>Are you sure you want to delete this Employee?</source>
            <comment>stWARNINGDELETE</comment>
            <translation>¿Está seguro de que desea eliminar este empleado?</translation>
        </message>
        <message>
            <source>I agree with all User Data Deletion. I have backup or I don't need to save this Employee information.</source>
            <comment>stWARNINGCONFIRM</comment>
            <translation>Acepto que se eliminen todos los datos del empleado. Tengo una copia de seguridad o no necesito conservar esta información.</translation>
        </message>
        <message>
            <source>Employee has been deleted successfully!</source>
            <comment>stDELETESUCCESS</comment>
            <translation>¡El empleado se eliminó correctamente!</translation>
        </message>
    </context>
    <context>
        <name>TfrmChooseGroup</name>
        <message>
            <source>&amp;Ok</source>
            <comment>stOK</comment>
            <translation>&amp;Aceptar</translation>
        </message>
        <message>
            <source>Edit Employee Group</source>
            <comment>stEditGroup</comment>
            <translation>Editar grupo de empleados</translation>
        </message>
        <message>
            <source>Employee groups</source>
            <comment>stGROUPSPROMPT</comment>
            <translation>Grupos de empleados</translation>
        </message>
        <message>
            <source>Employee groups and the number of their members</source>
            <comment>stLBXGROUPSHINT</comment>
            <translation>Grupos de empleados y el número de sus miembros</translation>
        </message>
        <message>
            <source>&amp;Add</source>
            <comment>stADD</comment>
            <translation>&amp;Agregar</translation>
        </message>
        <message>
            <source>Add a new group</source>
            <comment>stADDGROUPHINT</comment>
            <translation>Agregar un grupo nuevo</translation>
        </message>
        <message>
            <source>&amp;Modify</source>
            <comment>stMODIFY</comment>
            <translation>&amp;Modificar</translation>
        </message>
        <message>
            <source>Edit selected group</source>
            <comment>stMODIFYGROUPHINT</comment>
            <translation>Editar el grupo seleccionado</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <comment>stDELETE</comment>
            <translation>&amp;Eliminar</translation>
        </message>
        <message>
            <source>Delete selected group</source>
            <comment>stDELETEGROUPHINT</comment>
            <translation>Eliminar el grupo seleccionado</translation>
        </message>
        <message>
            <source>&amp;Help</source>
            <comment>stHELP</comment>
            <translation>A&amp;yuda</translation>
        </message>
        <message>
            <source>&amp;Close</source>
            <comment>stCLOSE</comment>
            <translation>&amp;Cerrar</translation>
        </message>
        <message>
            <source>Are you sure you want to delete this group?</source>
            <comment>stDELETEWARNING</comment>
            <translation>¿Está seguro de que desea eliminar este grupo?</translation>
        </message>
        <message>
            <source>You cannot delete this group because there are employees that belong to it. Please change them to another group and try again.</source>
            <comment>stVALIDATIONGROUPERROR</comment>
            <translation>No se puede eliminar este grupo porque tiene empleados. Cámbielos a otro grupo e inténtelo de nuevo.</translation>
        </message>
        <message>
            <source>The group has been deleted succesfully.</source>
            <comment>stDELETECONFIRM</comment>
            <translation>El grupo se eliminó correctamente.</translation>
        </message>
    </context>
    <context>
        <name>TfrmDownloader</name>
        <message>
            <source>Download in progress...</source>
            <comment>stDOWNLOADCAPTION</comment>
            <translation>Descarga en curso...</translation>
        </message>
        <message>
            <source>&amp;Cancel</source>
            <comment>stCANCELBUTTON</comment>
            <translation>&amp;Cancelar</translation>
        </message>
        <message>
            <source>This operation may take a few minutes depending on your connection speed. Please be patient...</source>
            <comment>stDOWNLOADMSG</comment>
            <translation>Esta operación puede tardar unos minutos según la velocidad de su conexión. Por favor, tenga paciencia...</translation>
        </message>
        <message>
            <source>Are you sure you want to cancel the download?</source>
            <comment>stCANCEL</comment>
            <translation>¿Está seguro de que desea cancelar la descarga?</translation>
        </message>
        <message>
            <source>An error has ocurred during the download, make sure your connection works correctly</source>
            <comment>stERROR</comment>
            <translation>Se ha producido un error durante la descarga, asegúrese de que su conexión funciona correctamente</translation>
        </message>
        <message>
            <source>The downloaded file is not the expected one and has been deleted. Nothing was run.</source>
            <comment>stCHECKSUMERROR</comment>
            <translation>El archivo descargado no es el esperado y se ha eliminado. No se ejecutó nada.</translation>
        </message>
        <message>
            <source>%1 has been downloaded and checked. Do you want to run it now?</source>
            <comment>stRUNDOWNLOADED</comment>
            <translation>%1 se ha descargado y comprobado. ¿Desea ejecutarlo ahora?</translation>
        </message>
        <message>
            <source>An error has ocurred during the installation!</source>
            <comment>stERRORINSTALL</comment>
            <translation>¡Se ha producido un error durante la instalación!</translation>
        </message>
    </context>
    <context>
        <name>TfrmEditEmployeeTime</name>
        <message>
            <source>&amp;Cancel</source>
            <comment>stCANCEL</comment>
            <translation>&amp;Cancelar</translation>
        </message>
        <message>
            <source>&amp;Ok</source>
            <comment>stOK</comment>
            <translation>&amp;Aceptar</translation>
        </message>
        <message>
            <source>Edit Employee Time</source>
            <comment>stEDITEMPLOYEETIME</comment>
            <translation>Editar el tiempo del empleado</translation>
        </message>
        <message>
            <source>Date Range</source>
            <comment>stDATERANGELABEL</comment>
            <translation>Período</translation>
        </message>
        <message>
            <source>Choose the date range to show in the results</source>
            <comment>stDATERANGEHINT</comment>
            <translation>Elija el período que se muestra en los resultados</translation>
        </message>
        <message>
            <source>Today</source>
            <comment>stTODAY</comment>
            <translation>Hoy</translation>
        </message>
        <message>
            <source>This Week</source>
            <comment>stTHISWEEK</comment>
            <translation>Esta semana</translation>
        </message>
        <message>
            <source>Last Week</source>
            <comment>stLASTWEEK</comment>
            <translation>La semana pasada</translation>
        </message>
        <message>
            <source>This Month</source>
            <comment>stTHISMONTH</comment>
            <translation>Este mes</translation>
        </message>
        <message>
            <source>Last Month</source>
            <comment>stLASTMONTH</comment>
            <translation>El mes pasado</translation>
        </message>
        <message>
            <source>Date Range</source>
            <comment>stCUSTOMRANGE</comment>
            <translation>Período</translation>
        </message>
        <message>
            <source>All Dates</source>
            <comment>stALLDATES</comment>
            <translation>Todas las fechas</translation>
        </message>
        <message>
            <source>From</source>
            <comment>stFROM</comment>
            <translation>Desde</translation>
        </message>
        <message>
            <source>To</source>
            <comment>stTO</comment>
            <translation>Hasta</translation>
        </message>
        <message>
            <source>Results for the selected date range</source>
            <comment>stRESULTS</comment>
            <translation>Resultados del período seleccionado</translation>
        </message>
        <message>
            <source>Employee can Check In Early (Maximum One Hour Before Check In)</source>
            <comment>stCANCHECKINEARLYLABEL</comment>
            <translation>El empleado puede entrar antes de hora (como máximo una hora antes de la entrada)</translation>
        </message>
        <message>
            <source> Current Time record </source>
            <comment>stCURRENTRECORD</comment>
            <translation> Registro de tiempo actual </translation>
        </message>
        <message>
            <source>Check In</source>
            <comment>stCHECKINLABEL</comment>
            <translation>Entrada</translation>
        </message>
        <message>
            <source>Date for check in</source>
            <comment>stCHECKINDATEHINT</comment>
            <translation>Fecha de entrada</translation>
        </message>
        <message>
            <source>Time for check in</source>
            <comment>stCHECKINTIMEHINT</comment>
            <translation>Hora de entrada</translation>
        </message>
        <message>
            <source>Check Type</source>
            <comment>stCHECKTYPE</comment>
            <translation>Tipo de registro</translation>
        </message>
        <message>
            <source>Normal</source>
            <comment>stNORMAL</comment>
            <translation>Normal</translation>
        </message>
        <message>
            <source>Sick</source>
            <comment>stSICK</comment>
            <translation>Enfermedad</translation>
        </message>
        <message>
            <source>Vacation</source>
            <comment>stVACATION</comment>
            <translation>Vacaciones</translation>
        </message>
        <message>
            <source>Check Out</source>
            <comment>stCHECKOUT</comment>
            <translation>Salida</translation>
        </message>
        <message>
            <source>To add a check out in the record</source>
            <comment>stCHECKOUTHINT</comment>
            <translation>Para agregar una salida al registro</translation>
        </message>
        <message>
            <source>Time to Work</source>
            <comment>stTIMETOWORK</comment>
            <translation>Tiempo a trabajar</translation>
        </message>
        <message>
            <source>&amp;Add</source>
            <comment>stADD</comment>
            <translation>&amp;Agregar</translation>
        </message>
        <message>
            <source>Add a record</source>
            <comment>stADDRECORDHINT</comment>
            <translation>Agregar un registro</translation>
        </message>
        <message>
            <source>&amp;Modify</source>
            <comment>stMODIFY</comment>
            <translation>&amp;Modificar</translation>
        </message>
        <message>
            <source>Edit selected record</source>
            <comment>stMODIFYRECORDHINT</comment>
            <translation>Editar el registro seleccionado</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <comment>stDELETE</comment>
            <translation>&amp;Eliminar</translation>
        </message>
        <message>
            <source>Delete selected record</source>
            <comment>stDELETERECORDHINT</comment>
            <translation>Eliminar el registro seleccionado</translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <comment>stSAVE</comment>
            <translation>&amp;Guardar</translation>
        </message>
        <message>
            <source>Save record</source>
            <comment>stSAVERECORDHINT</comment>
            <translation>Guardar el registro</translation>
        </message>
        <message>
            <source>Cancel the changes</source>
            <comment>stCANCELCHANGESHINT</comment>
            <translation>Cancelar los cambios</translation>
        </message>
        <message>
            <source>Sc&amp;hedule</source>
            <comment>stSCHEDULE</comment>
            <translation>&amp;Horario</translation>
        </message>
        <message>
            <source> Group Schedule </source>
            <comment>stGROUPSCHEDULE</comment>
            <translation> Horario del grupo </translation>
        </message>
        <message>
            <source>&amp;Help</source>
            <comment>stHELP</comment>
            <translation>A&amp;yuda</translation>
        </message>
        <message>
            <source>Check In Date</source>
            <comment>stCHECKINDATE</comment>
            <translation>Fecha de entrada</translation>
        </message>
        <message>
            <source>Check In Time</source>
            <comment>stCHECKINTIME</comment>
            <translation>Hora de entrada</translation>
        </message>
        <message>
            <source>Check Out Date</source>
            <comment>stCHECKOUTDATE</comment>
            <translation>Fecha de salida</translation>
        </message>
        <message>
            <source>Check Out Time</source>
            <comment>stCHECKOUTTIME</comment>
            <translation>Hora de salida</translation>
        </message>
        <message>
            <source>Time Worked</source>
            <comment>stTIMEWORKED</comment>
            <translation>Tiempo trabajado</translation>
        </message>
        <message>
            <source>Type</source>
            <comment>stTYPE</comment>
            <translation>Tipo</translation>
        </message>
        <message>
            <source>Day</source>
            <comment>stDAYCOLUMN</comment>
            <translation>Día</translation>
        </message>
        <message>
            <source>Starts</source>
            <comment>stSTARTS</comment>
            <translation>Entrada</translation>
        </message>
        <message>
            <source>Lunch</source>
            <comment>stLUNCH</comment>
            <translation>Almuerzo</translation>
        </message>
        <message>
            <source>Return</source>
            <comment>stRETURN</comment>
            <translation>Regreso</translation>
        </message>
        <message>
            <source>Leave</source>
            <comment>stLEAVE</comment>
            <translation>Salida</translation>
        </message>
        <message>
            <source>End Date must be greater than Start Date, please correct and try again!</source>
            <comment>stDATESERROR</comment>
            <translation>La fecha final debe ser posterior a la inicial; corríjala e inténtelo de nuevo.</translation>
        </message>
        <message>
            <source>N</source>
            <comment>stTYPENORMAL</comment>
            <translation>N</translation>
        </message>
        <message>
            <source>S</source>
            <comment>stTYPESICK</comment>
            <translation>E</translation>
        </message>
        <message>
            <source>V</source>
            <comment>stTYPEVAC</comment>
            <translation>V</translation>
        </message>
        <message>
            <source>You can only insert Check In (without checkout) after the last check out recorded.</source>
            <comment>stONLYCHECKIN</comment>
            <translation>Solo se puede agregar una entrada sin salida después de la última salida registrada.</translation>
        </message>
        <message>
            <source>Check Out Date/Time must be greater than Check In Date/Time, please correct it and try again.</source>
            <comment>stDATESINCONSISTENCE</comment>
            <translation>La fecha y hora de salida deben ser posteriores a las de entrada; corríjalas e inténtelo de nuevo.</translation>
        </message>
        <message>
            <source>On: %1, this user cannot check in before: %2</source>
            <comment>stCHECKINWEARLY</comment>
            <translation>El %1 este empleado no puede entrar antes de las %2</translation>
        </message>
        <message>
            <source>New Check In/Out Date/Time Combination would cause error, please correct it and try again.</source>
            <comment>stNEWDATESERROR</comment>
            <translation>La nueva combinación de fechas y horas de entrada y salida se superpone con otro registro; corríjala e inténtelo de nuevo.</translation>
        </message>
        <message>
            <source>You can not save any record in future time!</source>
            <comment>stSAVEINFUTURE</comment>
            <translation>¡No se puede guardar ningún registro en el futuro!</translation>
        </message>
        <message>
            <source>The time record no longer exists: somebody else changed it meanwhile. The list shows the records as they are now.</source>
            <comment>stRECORDGONE</comment>
            <translation>El registro de tiempo ya no existe: otra persona lo cambió mientras tanto. La lista muestra los registros como están ahora.</translation>
        </message>
        <message>
            <source>The Time Record has been Added Successfully!</source>
            <comment>stTIMEREGISTRED</comment>
            <translation>¡El registro de tiempo se agregó correctamente!</translation>
        </message>
        <message>
            <source>The Time Record has been Modified Successfully!</source>
            <comment>stTIMEMODIFIED</comment>
            <translation>¡El registro de tiempo se modificó correctamente!</translation>
        </message>
        <message>
            <source>Are you sure you want to delete this Time Record?</source>
            <comment>stDELETEWARNING</comment>
            <translation>¿Está seguro de que desea eliminar este registro de tiempo?</translation>
        </message>
        <message>
            <source>Time Record has been deleted Successfully!</source>
            <comment>stDELETED</comment>
            <translation>¡El registro de tiempo se eliminó correctamente!</translation>
        </message>
        <message>
            <source>H&amp;istory</source>
            <comment>stHISTORY</comment>
            <translation>H&amp;istorial</translation>
        </message>
        <message>
            <source>Every correction of the selected record</source>
            <comment>stHISTORYHINT</comment>
            <translation>Todas las correcciones del registro seleccionado</translation>
        </message>
        <message>
            <source>This record was never corrected.</source>
            <comment>stNOHISTORY</comment>
            <translation>Este registro nunca fue corregido.</translation>
        </message>
    </context>
    <context>
        <name>TfrmEmailReportDetail</name>
        <message>
            <source>Email Report Detail</source>
            <comment>stFRMEMAILREPORTDETAIL</comment>
            <translation>Detalle del informe por correo</translation>
        </message>
        <message>
            <source>Email recipients</source>
            <comment>stLBLEMAILS</comment>
            <translation>Destinatarios</translation>
        </message>
        <message>
            <source>Reports</source>
            <comment>stCHKREPORTS</comment>
            <translation>Informes</translation>
        </message>
        <message>
            <source>Employee Times</source>
            <comment>stREPORTNAME1</comment>
            <translation>Horas de empleados</translation>
        </message>
        <message>
            <source>Check Out Reasons</source>
            <comment>stREPORTNAME2</comment>
            <translation>Motivos de salida</translation>
        </message>
        <message>
            <source>Punctuality</source>
            <comment>stREPORTNAME3</comment>
            <translation>Puntualidad</translation>
        </message>
        <message>
            <source>Exceptions</source>
            <comment>stREPORTNAME4</comment>
            <translation>Excepciones</translation>
        </message>
        <message>
            <source>Date Range</source>
            <comment>stLBLDATESRANGE</comment>
            <translation>Rango de fechas</translation>
        </message>
        <message>
            <source>Date to show in the report</source>
            <comment>stCMBDATESRANGEHINT</comment>
            <translation>Fechas que muestra el informe</translation>
        </message>
        <message>
            <source>Include Details</source>
            <comment>stCHKINCLUDENOTES</comment>
            <translation>Incluir detalles</translation>
        </message>
        <message>
            <source>Frecuency</source>
            <comment>stGRPFREQUENCY</comment>
            <translation>Frecuencia</translation>
        </message>
        <message>
            <source>Daily</source>
            <comment>stRBDAILY</comment>
            <translation>Diario</translation>
        </message>
        <message>
            <source>Weekly</source>
            <comment>stRBWEEKLY</comment>
            <translation>Semanal</translation>
        </message>
        <message>
            <source>Monthly</source>
            <comment>stRBMONTHLY</comment>
            <translation>Mensual</translation>
        </message>
        <message>
            <source>Every</source>
            <comment>stLBLEVERY</comment>
            <translation>Cada</translation>
        </message>
        <message>
            <source>day(s)</source>
            <comment>stLBLDAYS</comment>
            <translation>día(s)</translation>
        </message>
        <message>
            <source>Each</source>
            <comment>stLBLEACH</comment>
            <translation>Cada</translation>
        </message>
        <message>
            <source>of every</source>
            <comment>stLBLOFEVERY</comment>
            <translation>de cada</translation>
        </message>
        <message>
            <source>week(s)</source>
            <comment>stLBLWEEKS</comment>
            <translation>semana(s)</translation>
        </message>
        <message>
            <source>month(s)</source>
            <comment>stLBLMONTHS</comment>
            <translation>mes(es)</translation>
        </message>
        <message>
            <source>Hour</source>
            <comment>stLBLSENDAT</comment>
            <translation>Hora</translation>
        </message>
        <message>
            <source>Next Report </source>
            <comment>stLBLNEXTREPORT</comment>
            <translation>Próximo informe </translation>
        </message>
        <message>
            <source>Current Report: </source>
            <comment>stLBLCURRENTREPORT</comment>
            <translation>Informe actual: </translation>
        </message>
        <message>
            <source>&amp;Save</source>
            <comment>stBTNSAVE</comment>
            <translation>&amp;Guardar</translation>
        </message>
        <message>
            <source>&amp;Cancel</source>
            <comment>stBTNCANCEL</comment>
            <translation>&amp;Cancelar</translation>
        </message>
        <message>
            <source>Last 7 Days</source>
            <comment>stRANGE1</comment>
            <translation>Últimos 7 días</translation>
        </message>
        <message>
            <source>Last 14 Days</source>
            <comment>stRANGE2</comment>
            <translation>Últimos 14 días</translation>
        </message>
        <message>
            <source>Current Week</source>
            <comment>stRANGE3</comment>
            <translation>Semana actual</translation>
        </message>
        <message>
            <source>Last Week</source>
            <comment>stRANGE4</comment>
            <translation>Semana pasada</translation>
        </message>
        <message>
            <source>Current Month</source>
            <comment>stRANGE5</comment>
            <translation>Mes actual</translation>
        </message>
        <message>
            <source>Last Month</source>
            <comment>stRANGE6</comment>
            <translation>Mes pasado</translation>
        </message>
        <message>
            <source>Monday</source>
            <comment>stMONDAY</comment>
            <translation>Lunes</translation>
        </message>
        <message>
            <source>Tuesday</source>
            <comment>stTUESDAY</comment>
            <translation>Martes</translation>
        </message>
        <message>
            <source>Wednesday</source>
            <comment>stWEDNESDAY</comment>
            <translation>Miércoles</translation>
        </message>
        <message>
            <source>Thursday</source>
            <comment>stTHURSDAY</comment>
            <translation>Jueves</translation>
        </message>
        <message>
            <source>Friday</source>
            <comment>stFRIDAY</comment>
            <translation>Viernes</translation>
        </message>
        <message>
            <source>Saturday</source>
            <comment>stSATURDAY</comment>
            <translation>Sábado</translation>
        </message>
        <message>
            <source>Sunday</source>
            <comment>stSUNDAY</comment>
            <translation>Domingo</translation>
        </message>
        <message>
            <source>Last</source>
            <comment>stLASTDAY</comment>
            <translation>Último</translation>
        </message>
        <message>
            <source>Some Email address is not valid! Please correct it and try again.</source>
            <comment>stINVALIDEMAIL</comment>
            <translation>¡Alguna dirección de correo no es válida! Corríjala e inténtelo de nuevo.</translation>
        </message>
        <message>
            <source>The automated report was not saved.</source>
            <comment>stEMAILREPORTNOTSAVED</comment>
            <translation>El informe automático no se guardó.</translation>
        </message>
    </context>
    <context>
        <name>TfrmEmailTrackDetail</name>
        <message>
            <source>Email Tracking</source>
            <comment>stFRMEMAILTRACKING</comment>
            <translation>Seguimiento por correo</translation>
        </message>
        <message>
            <source>Employee</source>
            <comment>stLBLEMPLOYEE</comment>
            <translation>Empleado</translation>
        </message>
        <message>
            <source>Email</source>
            <comment>stLBLEMAIL</comment>
            <translation>Correo</translation>
        </message>
        <message>
            <source>Options</source>
            <comment>stCHKOPTIONS</comment>
            <translation>Opciones</translation>
        </message>
        <message>
            <source>Track Check In</source>
            <comment>stCHKTRACKCHECKIN</comment>
            <translation>Seguir entradas</translation>
        </message>
        <message>
            <source>Track Check Out</source>
            <comment>stCHKTRACKCHECKOUT</comment>
            <translation>Seguir salidas</translation>
        </message>
        <message>
            <source>Track Exceptions</source>
            <comment>stCHKTRACKEXCEPTIONS</comment>
            <translation>Seguir excepciones</translation>
        </message>
        <message>
            <source>&amp;Ok</source>
            <comment>stBTNOK</comment>
            <translation>&amp;Aceptar</translation>
        </message>
        <message>
            <source>&amp;Cancel</source>
            <comment>stBTNCANCEL</comment>
            <translation>&amp;Cancelar</translation>
        </message>
    </context>
    <context>
        <name>TfrmEmailTracking</name>
        <message>
            <source>Email Tracking</source>
            <comment>stFRMEMAILTRACKING</comment>
            <translation>Seguimiento por correo</translation>
        </message>
        <message>
            <source>&amp;Add</source>
            <comment>stBTNADD</comment>
            <translation>&amp;Agregar</translation>
        </message>
        <message>
            <source>&amp;Modify</source>
            <comment>stBTNMODIFY</comment>
            <translation>&amp;Modificar</translation>
        </message>
        <message>
            <source>&amp;Delete</source>
            <comment>stBTNDELETE</comment>
            <translation>E&amp;liminar</translation>
        </message>
        <message>
            <source>&amp;Help</source>
            <comment>stBTNHELP</comment>
            <translation>A&amp;yuda</translation>
        </message>
        <message>
            <source>&amp;Ok</source>
            <comment>stBTNOK</comment>
            <translation>&amp;Aceptar</translation>
        </message>
        <message>
            <source>&amp;Cancel</source>
            <comment>stBTNCANCEL</comment>
            <translation>&amp;Cancelar</translation>
        </message>
        <message>
            <source>Employee</source>
            <comment>stEMPLOYEE</comment>
            <translation>Empleado</translation>
        </message>
        <message>
            <source>Email </source>
            <comment>stEMAIL</comment>
            <translation>Correo </translation>
        </message>
        <message>
            <source>Options</source>
            <comment>stOPTIONS</comment>
            <translation>Opciones</translation>
        </message>
        <message>
            <source>This Email relation already exists in the system! Please try with another.</source>
            <comment>stTRACKEXIST</comment>
            <translation>¡Esta relación de correo ya existe en el sistema! Pruebe con otra.</translation>
        </message>
        <message>
            <source>Are you sure you want to selete this tracking?</source>
            <comment>stDELETE</comment>
            <translation>¿Está seguro de que desea eliminar este seguimiento?</translation>
        </message>
    </context>
    <context>
        <name>TfrmEmployeeEdit</name>
        <message>
            <source>&amp;Ok</source>
            <comment>stOK</comment>
            <translation>&amp;Aceptar</translation>
        </message>
        <message>
            <source>&amp;Cancel</source>
            <comment>stCANCEL</comment>
            <translation>&amp;Cancelar</translation>
        </message>
        <message>
            <source>New Employee</source>
            <comment>stNewEmployee</comment>
            <translation>Nuevo empleado</translation>
        </message>
        <message>
            <source>First Name</source>
            <comment>stFIRSTNAME</comment>
            <translation>Nombre</translation>
        </message>
        <message>
            <source>Last name</source>
            <comment>stLASTNAME</comment>
            <translation>Apellido</translation>
        </message>
        <message>
            <source>E-mail Address</source>
            <comment>stEMAIL</comment>
            <translation>Correo electrónico</translation>
        </message>
        <message>
            <source>Password</source>
            <comment>stPASSWORD</comment>
            <translation>Contraseña</translation>
        </message>
        <message>
            <source>Confirm Password</source>
            <comment>stCONFIRMPASSWORD</comment>
            <translation>Confirmar contraseña</translation>
        </message>
        <message>
            <source>Employee Group</source>
            <comment>stEMPLOYEEGROUP</comment>
            <translation>Grupo del empleado</translation>
        </message>
        <message>
            <source>Choose, add or change groups</source>
            <comment>stNEWGROUPHINT</comment>
            <translation>Elegir, agregar o cambiar grupos</translation>
        </message>
        <message>
            <source>SSN</source>
            <comment>stSSN</comment>
            <translation>N.º de Seguro Social</translation>
        </message>
        <message>
            <source>(XXX-XX-XXXX)</source>
            <comment>stSSNHINT</comment>
            <translation>(formato XXX-XX-XXXX)</translation>
        </message>
        <message>
            <source>Employee Id</source>
            <comment>stEMPLOYEEIDLABEL</comment>
            <translation>Código del empleado</translation>
        </message>
        <message>
            <source>Insert the provided barcode of the employee</source>
            <comment>stBARCODEHINT</comment>
            <translation>Escriba el código de barras asignado al empleado</translation>
        </message>
        <message>
            <source>User Privileges</source>
            <comment>stUSERPRIVILEGES</comment>
            <translation>Privilegios del usuario</translation>
        </message>
        <message>
            <source>Standard User</source>
            <comment>stSTANDARDUSER</comment>
            <translation>Usuario estándar</translation>
        </message>
        <message>
            <source>Group Privileges</source>
            <comment>stGROUPPRIVILEGES</comment>
            <translation>Privilegios de grupo</translation>
        </message>
        <message>
            <source>Administrator Privileges</source>
            <comment>stADMINPRIVILEGES</comment>
            <translation>Privilegios de administrador</translation>
        </message>
        <message>
            <source>Rates</source>
            <comment>stRATES</comment>
            <translation>Tarifas</translation>
        </message>
        <message>
            <source>Regular Rate</source>
            <comment>stREGULARRATE</comment>
            <translation>Tarifa normal</translation>
        </message>
        <message>
            <source>Extra Rate</source>
            <comment>stEXTRARATE</comment>
            <translation>Tarifa extra</translation>
        </message>
        <message>
            <source>Sick Rate</source>
            <comment>stSICKRATE</comment>
            <translation>Tarifa por enfermedad</translation>
        </message>
        <message>
            <source>Vacation Rate</source>
            <comment>stVACATIONRATE</comment>
            <translation>Tarifa de vacaciones</translation>
        </message>
        <message>
            <source>Authentication Method</source>
            <comment>stAUTHMETHOD</comment>
            <translation>Método de identificación</translation>
        </message>
        <message>
            <source>By Fingerprint</source>
            <comment>stBYFINGERPRINT</comment>
            <translation>Por huella digital</translation>
        </message>
        <message>
            <source>By Password</source>
            <comment>stBYPASSWORD</comment>
            <translation>Por contraseña</translation>
        </message>
        <message>
            <source>The Employee ID field must be set to remove both methods!</source>
            <comment>stPWDWARNING</comment>
            <translation>¡Para quitar ambos métodos hay que indicar el código del empleado!</translation>
        </message>
        <message>
            <source>Specify Check Out Reason</source>
            <comment>stSPECIFYREASON</comment>
            <translation>Indicar el motivo de salida</translation>
        </message>
        <message>
            <source>Register Fingerprint</source>
            <comment>stREGISTERFINGERPRINT</comment>
            <translation>Registrar huella</translation>
        </message>
        <message>
            <source>Employee Status</source>
            <comment>stEMPLOYEESTATUS</comment>
            <translation>Estado del empleado</translation>
        </message>
        <message>
            <source>Active</source>
            <comment>stACTIVE</comment>
            <translation>Activo</translation>
        </message>
        <message>
            <source>Inactive</source>
            <comment>stINACTIVE</comment>
            <translation>Inactivo</translation>
        </message>
        <message>
            <source>Picture</source>
            <comment>stPICTURE</comment>
            <translation>Foto</translation>
        </message>
        <message>
            <source>(Double Click Here to Load)</source>
            <comment>stDOUBLECLICKTOLOAD</comment>
            <translation>(Doble clic aquí para cargar)</translation>
        </message>
        <message>
            <source>Double click to load a picture (JPEG, PNG or BMP)</source>
            <comment>stPICTUREHINT</comment>
            <translation>Doble clic para cargar una foto (JPEG, PNG o BMP)</translation>
        </message>
        <message>
            <source>Clear Picture</source>
            <comment>stCLEARPICTURE</comment>
            <translation>Quitar la foto</translation>
        </message>
        <message>
            <source>&amp;Help</source>
            <comment>stHELP</comment>
            <translation>A&amp;yuda</translation>
        </message>
        <message>
            <source>Save the employee</source>
            <comment>stOKEMPLOYEEHINT</comment>
            <translation>Guardar el empleado</translation>
        </message>
        <message>
            <source>Edit Employee</source>
            <comment>stEditEmployee</comment>
            <translation>Editar empleado</translation>
        </message>
        <message>
            <source>Hardware not found. Fingerprint features will be unavailable.</source>
            <comment>stHARDWARENOTFOUND</comment>
            <translation>No se encontró el lector. Las funciones de huella digital no estarán disponibles.</translation>
        </message>
        <message>
            <source>The e-mail address is not valid.</source>
            <comment>stEMAILNOTVALID</comment>
            <translation>El correo electrónico no es válido.</translation>
        </message>
        <message>
            <source>Enter the first and last name.</source>
            <comment>stNAMEMISSING</comment>
            <translation>Escriba el nombre y el apellido.</translation>
        </message>
        <message>
            <source>Enter the password twice.</source>
            <comment>stPASSWORDMISSING</comment>
            <translation>Escriba la contraseña dos veces.</translation>
        </message>
        <message>
            <source>Choose the employee's group.</source>
            <comment>stGROUPMISSING</comment>
            <translation>Elija el grupo del empleado.</translation>
        </message>
        <message>
            <source>The values for rates, privileges and authentication method will take the defaults of the new selected group.</source>
            <comment>stMSGHIDEGROUPCHANGED</comment>
            <translation>Las tarifas, los privilegios y el método de identificación tomarán los valores predeterminados del grupo seleccionado.</translation>
        </message>
        <message>
            <source>In order to select this authentication method it is necessary to register the employee's fingerprint first. Do you want to register it now?</source>
            <comment>stNEEDCAPTUREFINGERPRINT</comment>
            <translation>Para elegir este método de identificación primero hay que registrar la huella digital del empleado. ¿Desea registrarla ahora?</translation>
        </message>
        <message>
            <source>Pictures (*.jpg *.jpeg *.png *.bmp);;JPEG (*.jpg *.jpeg);;PNG (*.png);;Bitmap (*.bmp)</source>
            <comment>stPICTUREFILTER</comment>
            <translation>Imágenes (*.jpg *.jpeg *.png *.bmp);;JPEG (*.jpg *.jpeg);;PNG (*.png);;Mapa de bits (*.bmp)</translation>
        </message>
        <message>
            <source>'%1' is not a number.</source>
            <comment>stNOTANUMBER</comment>
            <translation>'%1' no es un número.</translation>
        </message>
        <message>
            <source>Password and Password Confirmation must be the same text.</source>
            <comment>stWrongPassword</comment>
            <translation>La contraseña y su confirmación deben ser iguales.</translation>
        </message>
        <message>
            <source>This Employee's name already exists in the Database, please try again.</source>
            <comment>stEmpDuplicate</comment>
            <translation>Ya existe un empleado con este nombre en la base de datos; inténtelo de nuevo.</translation>
        </message>
        <message>
            <source>This Bar Code / Employee Code already exists in the Database, please use a different one.</source>
            <comment>stBarCodeDuplicate</comment>
            <translation>Este código de barras o de empleado ya existe en la base de datos; use otro.</translation>
        </message>
        <message>
            <source>Fingerprint is missing for this employee. 
Do you want to scan the fingerprint now?</source>
            <comment>stSCANFINGERPRINT</comment>
            <translation>Falta la huella digital de este empleado. 
¿Desea registrar la huella ahora?</translation>
        </message>
        <message>
            <source>Employee added successfully. Do you want to add another employee?</source>
            <comment>stEMPLOYEEADDEDSUCC</comment>
            <translation>El empleado se agregó correctamente. ¿Desea agregar otro empleado?</translation>
        </message>
        <message>
            <source>The employee record must be saved before scanning fingerprints. Save changes now?</source>
            <comment>stSaveCurrentData</comment>
            <translation>Hay que guardar el empleado antes de registrar huellas. ¿Guardar los cambios ahora?</translation>
        </message>
        <message>
            <source>You have been registred a Fingerprint from another Employee !</source>
            <comment>stFIRDUPLICATED</comment>
            <translation>¡Ha registrado una huella digital de otro empleado!</translation>
        </message>
        <message>
            <source>The fingerprint has been added successfully!</source>
            <comment>stFingerprintSucceeded</comment>
            <translation>¡La huella digital se agregó correctamente!</translation>
        </message>
        <message>
            <source>Are you sure you want to close without saving?</source>
            <comment>stWarningClose</comment>
            <translation>¿Está seguro de que desea cerrar sin guardar?</translation>
        </message>
        <message>
            <source>Enter the whole social security number (XXX-XX-XXXX) or none.</source>
            <comment>stSSNINCOMPLETE</comment>
            <translation>Escriba el número de Seguro Social completo (XXX-XX-XXXX) o ninguno.</translation>
        </message>
        <message>
            <source>The employee has not been saved: with the methods ticked, this employee could not identify at the clock. "By Fingerprint" is ticked, but no fingerprint is registered for this employee. Register the fingerprint at a station with a reader, tick "By Password" or enter an Employee Id.</source>
            <comment>stFINGERPRINTMISSING</comment>
            <translation>El empleado no se ha guardado: con los métodos marcados, este empleado no podría identificarse en el reloj. "Por huella digital" está marcado, pero no hay ninguna huella registrada para este empleado. Registre la huella en una estación con lector, marque "Por contraseña" o escriba un Código del empleado.</translation>
        </message>
        <message>
            <source>The employee has not been saved: with the methods ticked, this employee could not identify at the clock. Tick "By Password" or enter an Employee Id.</source>
            <comment>stNOIDENTIFICATION</comment>
            <translation>El empleado no se ha guardado: con los métodos marcados, este empleado no podría identificarse en el reloj. Marque "Por contraseña" o escriba un Código del empleado.</translation>
        </message>
        <message>
            <source>(unchanged)</source>
            <comment>stPASSWORDUNCHANGED</comment>
            <translation>(sin cambios)</translation>
        </message>
    </context>
    <context>
        <name>TfrmEmployeeStatus</name>
        <message>
            <source>Employee Status</source>
            <comment>stEMPLOYEESTATUS</comment>
            <translation>Estado de los empleados</translation>
        </message>
        <message>
            <source>Employees in the Data Base</source>
            <comment>stLVREPORTHINT</comment>
            <translation>Empleados de la base de datos</translation>
        </message>
        <message>
            <source>Ok</source>
            <comment>stOKBUTTON</comment>
            <translation>Aceptar</translation>
        </message>
        <message>
            <source>Employee</source>
            <comment>stEMPLOYEECOLUMN</comment>
            <translation>Empleado</translation>
        </message>
        <message>
            <source>Last Operation</source>
            <comment>stLASTOPERATION</comment>
            <translation>Última operación</translation>
        </message>
        <message>
            <source>Date Time</source>
            <comment>stDATETIME</comment>
            <translation>Fecha y hora</translation>
        </message>
        <message>
            <source>Never Checked</source>
            <comment>stNEVER</comment>
            <translation>Nunca registrado</translation>
        </message>
        <message>
            <source>In</source>
            <comment>stIN</comment>
            <translation>Dentro</translation>
        </message>
        <message>
            <source>Out</source>
            <comment>stOUT</comment>
            <translation>Fuera</translation>
        </message>
    </context>
    <context>
        <name>TfrmExportToQuickBooks</name>
        <message>
            <source>Export to QuickBooks®</source>
            <comment>stEXPORTQBCAPTION</comment>
            <translation>Exportar a QuickBooks®</translation>
        </message>
        <message>
            <source>Step 1 of 3</source>
            <comment>stQBSTEP1</comment>
            <translation>Paso 1 de 3</translation>
        </message>
        <message>
            <source>Select the employees whose time sheets will be exported to QuickBooks®. Be sure to have QuickBooks® running and your company file open.</source>
            <comment>stQBSTEP1TEXT</comment>
            <translation>Seleccione los empleados cuyas hojas de horas se exportarán a QuickBooks®. Asegúrese de que QuickBooks® esté en ejecución y el archivo de su empresa abierto.</translation>
        </message>
        <message>
            <source>Select the period to export:</source>
            <comment>stQBPERIOD</comment>
            <translation>Seleccione el periodo a exportar:</translation>
        </message>
        <message>
            <source>Range</source>
            <comment>stQBRANGE</comment>
            <translation>Rango</translation>
        </message>
        <message>
            <source>Today</source>
            <comment>stRANGETODAY</comment>
            <translation>Hoy</translation>
        </message>
        <message>
            <source>This Week</source>
            <comment>stRANGETHISWEEK</comment>
            <translation>Esta semana</translation>
        </message>
        <message>
            <source>Last Week</source>
            <comment>stRANGELASTWEEK</comment>
            <translation>La semana pasada</translation>
        </message>
        <message>
            <source>This Month</source>
            <comment>stRANGETHISMONTH</comment>
            <translation>Este mes</translation>
        </message>
        <message>
            <source>Last Month</source>
            <comment>stRANGELASTMONTH</comment>
            <translation>El mes pasado</translation>
        </message>
        <message>
            <source>Period</source>
            <comment>stRANGEPERIOD</comment>
            <translation>Periodo</translation>
        </message>
        <message>
            <source>Start</source>
            <comment>stQBSTART</comment>
            <translation>Inicio</translation>
        </message>
        <message>
            <source>End</source>
            <comment>stQBEND</comment>
            <translation>Fin</translation>
        </message>
        <message>
            <source>Next &gt;&gt;</source>
            <comment>stQBNEXT</comment>
            <translation>Siguiente &gt;&gt;</translation>
        </message>
        <message>
            <source>Cancel</source>
            <comment>stQBCANCEL</comment>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>Step 2 of 3</source>
            <comment>stQBSTEP2</comment>
            <translation>Paso 2 de 3</translation>
        </message>
        <message>
            <source>Please match each wage to its equivalent in QuickBooks®:</source>
            <comment>stQBSTEP2TEXT</comment>
            <translation>Relacione cada salario con su equivalente en QuickBooks®:</translation>
        </message>
        <message>
            <source>Regular Time Wage</source>
            <comment>stQBREGULARWAGE</comment>
            <translation>Salario de tiempo normal</translation>
        </message>
        <message>
            <source>Extra Time Wage</source>
            <comment>stQBEXTRAWAGE</comment>
            <translation>Salario de tiempo extra</translation>
        </message>
        <message>
            <source>Sick Time Wage</source>
            <comment>stQBSICKWAGE</comment>
            <translation>Salario por enfermedad</translation>
        </message>
        <message>
            <source>Vacation Time Wage</source>
            <comment>stQBVACATIONWAGE</comment>
            <translation>Salario de vacaciones</translation>
        </message>
        <message>
            <source>Export!</source>
            <comment>stQBEXPORT</comment>
            <translation>¡Exportar!</translation>
        </message>
        <message>
            <source>Step 3 of 3</source>
            <comment>stQBSTEP3</comment>
            <translation>Paso 3 de 3</translation>
        </message>
        <message>
            <source>Exporting information to QuickBooks®. Please wait...</source>
            <comment>stQBSTEP3TEXT</comment>
            <translation>Exportando la información a QuickBooks®. Espere, por favor...</translation>
        </message>
        <message>
            <source>Export Log</source>
            <comment>stQBEXPORTLOG</comment>
            <translation>Registro de la exportación</translation>
        </message>
        <message>
            <source>Copy To Clipboard</source>
            <comment>stQBCOPY</comment>
            <translation>Copiar al portapapeles</translation>
        </message>
        <message>
            <source>Ok</source>
            <comment>stQBOK</comment>
            <translation>Aceptar</translation>
        </message>
        <message>
            <source>Select All</source>
            <comment>stQBSELECTALL</comment>
            <translation>Seleccionar todos</translation>
        </message>
        <message>
            <source>Unselect All</source>
            <comment>stQBUNSELECTALL</comment>
            <translation>Quitar la selección</translation>
        </message>
        <message>
            <source>None employee is selected. Nothing to do!</source>
            <comment>stNOTHINGTODO</comment>
            <translation>No hay ningún empleado seleccionado. ¡No hay nada que hacer!</translation>
        </message>
        <message>
            <source>The employee "%1" does not exist in QuickBooks® and will be removed from the list!</source>
            <comment>stEMPLOYEENOTFOUND</comment>
            <translation>¡El empleado "%1" no existe en QuickBooks® y se quitará de la lista!</translation>
        </message>
        <message>
            <source>The employee "%1" does not have enabled the QuickBooks® setting: "Use time data to create paychecks".Enabling this setting is mandatory to export time sheet information.</source>
            <comment>stUSETIMEDATA</comment>
            <translation>El empleado "%1" no tiene activada la opción de QuickBooks® "Use time data to create paychecks" (usar los datos de tiempo para crear los cheques de pago). Es obligatorio activarla para exportar las hojas de horas.</translation>
        </message>
        <message>
            <source>QuickBooks® refused %1 of the entries; the export log lists each with its reason. The other %2 entries were exported.</source>
            <comment>stQBENTRIESREFUSED</comment>
            <translation>QuickBooks® rechazó %1 de las entradas; el registro de la exportación las muestra una a una con su motivo. Las otras %2 entradas se exportaron.</translation>
        </message>
    </context>
    <context>
        <name>TfrmFingerprintEnrol</name>
        <message>
            <source>Fingerprint Enrolment</source>
            <translation>Registro de huella</translation>
        </message>
        <message>
            <source>Cancel</source>
            <comment>stCANCELBUTTON</comment>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>The finger has been read.</source>
            <translation>Se ha leído el dedo.</translation>
        </message>
        <message>
            <source>Place your finger on the reader: %1 of %2</source>
            <translation>Ponga el dedo en el lector: %1 de %2</translation>
        </message>
        <message>
            <source>Place your finger again: %1 of %2</source>
            <translation>Vuelva a poner el dedo: %1 de %2</translation>
        </message>
    </context>
    <context>
        <name>TfrmFirstEmployeeCreation</name>
        <message>
            <source>Employee Creation</source>
            <comment>stEMPLOYEECREATIONCAPTION</comment>
            <translation>Creación de empleados</translation>
        </message>
        <message>
            <source>Please select how do you want to create employees:</source>
            <comment>stHOWCREATEEMPLOYEES</comment>
            <translation>Seleccione cómo desea crear los empleados:</translation>
        </message>
        <message>
            <source>To insert every employee with the application</source>
            <comment>stCAPTUREMANUALLYHINT</comment>
            <translation>Para dar de alta cada empleado con la aplicación</translation>
        </message>
        <message>
            <source>Capture employees manually</source>
            <comment>stCAPTUREMANUALLY</comment>
            <translation>Introducir los empleados a mano</translation>
        </message>
        <message>
            <source>To insert the employees from a QuickBooks file</source>
            <comment>stIMPORTFROMQBHINT</comment>
            <translation>Para dar de alta los empleados de un archivo de QuickBooks</translation>
        </message>
        <message>
            <source>Import employees from QuickBooks® 2005, 2006</source>
            <comment>stIMPORTFROMQB</comment>
            <translation>Importar empleados de QuickBooks® 2005, 2006</translation>
        </message>
        <message>
            <source>To insert the employees from Horavant 1.2</source>
            <comment>stIMPORTFROMV1HINT</comment>
            <translation>Para dar de alta los empleados de Horavant 1.2</translation>
        </message>
        <message>
            <source>Import data from Horavant 1.0</source>
            <comment>stIMPORTFROMV1</comment>
            <translation>Importar datos de Horavant 1.0</translation>
        </message>
        <message>
            <source>To create dummy accounts to test the results of the application</source>
            <comment>stCREATEDUMMYHINT</comment>
            <translation>Para crear cuentas de ejemplo y probar los resultados de la aplicación</translation>
        </message>
        <message>
            <source>Create dummy records to test the application</source>
            <comment>stCREATEDUMMY</comment>
            <translation>Crear registros de ejemplo para probar la aplicación</translation>
        </message>
        <message>
            <source>&amp;Ok</source>
            <comment>stOK</comment>
            <translation>&amp;Aceptar</translation>
        </message>
        <message>
            <source>Cancel</source>
            <comment>stCANCELBUTTON</comment>
            <translation>Cancelar</translation>
        </message>
    </context>
    <context>
        <name>TfrmGroupEdit</name>
        <message>
            <source>&amp;Ok</source>
            <comment>stOK</comment>
            <translation>&amp;Aceptar</translation>
        </message>
        <message>
            <source>&amp;Cancel</source>
            <comment>stCANCEL</comment>
            <translation>&amp;Cancelar</translation>
        </message>
        <message>
            <source>New Employee Group</source>
            <comment>stNewGroup</comment>
            <translation>Nuevo grupo de empleados</translation>
        </message>
        <message>
            <source>Group Name</source>
            <comment>stGRPNAME</comment>
            <translation>Nombre del grupo</translation>
        </message>
        <message>
            <source>Name of the employee group</source>
            <comment>stGRPNAMEHINT</comment>
            <translation>Nombre del grupo de empleados</translation>
        </message>
        <message>
            <source>User Privileges</source>
            <comment>stGRPPRIVILEGES</comment>
            <translation>Privilegios del usuario</translation>
        </message>
        <message>
            <source>Standard User</source>
            <comment>stSTANDARDUSER</comment>
            <translation>Usuario estándar</translation>
        </message>
        <message>
            <source>Group Privileges</source>
            <comment>stGROUPPRIVILEGES</comment>
            <translation>Privilegios de grupo</translation>
        </message>
        <message>
            <source>Administrator Privileges</source>
            <comment>stADMINPRIVILEGES</comment>
            <translation>Privilegios de administrador</translation>
        </message>
        <message>
            <source>Tolerance</source>
            <comment>stGRPTOLERANCE</comment>
            <translation>Tolerancia</translation>
        </message>
        <message>
            <source>Minutes an employee may arrive late without being marked late</source>
            <comment>stTOLERANCEHINT</comment>
            <translation>Minutos que un empleado puede llegar tarde sin que se marque el retraso</translation>
        </message>
        <message>
            <source>min per</source>
            <comment>stMINPER</comment>
            <translation>min por</translation>
        </message>
        <message>
            <source>Day</source>
            <comment>stDAY</comment>
            <translation>Día</translation>
        </message>
        <message>
            <source>Week</source>
            <comment>stWEEK</comment>
            <translation>Semana</translation>
        </message>
        <message>
            <source>Month</source>
            <comment>stMONTH</comment>
            <translation>Mes</translation>
        </message>
        <message>
            <source>Authentication Method</source>
            <comment>stGRPAUTH</comment>
            <translation>Método de identificación</translation>
        </message>
        <message>
            <source>By Fingerprint</source>
            <comment>stBYFINGERPRINT</comment>
            <translation>Por huella digital</translation>
        </message>
        <message>
            <source>By Password</source>
            <comment>stBYPASSWORD</comment>
            <translation>Por contraseña</translation>
        </message>
        <message>
            <source>Specify Check Out Reason</source>
            <comment>stSPECIFYREASON</comment>
            <translation>Indicar el motivo de salida</translation>
        </message>
        <message>
            <source>Can Check In Early</source>
            <comment>stCANCHECKINEARLY</comment>
            <translation>Puede entrar antes de hora</translation>
        </message>
        <message>
            <source>Default Rates</source>
            <comment>stDEFAULTRATES</comment>
            <translation>Tarifas predeterminadas</translation>
        </message>
        <message>
            <source>Regular Rate</source>
            <comment>stGRPREGULARRATE</comment>
            <translation>Tarifa normal</translation>
        </message>
        <message>
            <source>Extra Rate</source>
            <comment>stGRPEXTRARATE</comment>
            <translation>Tarifa extra</translation>
        </message>
        <message>
            <source>Sick Rate</source>
            <comment>stGRPSICKRATE</comment>
            <translation>Tarifa por enfermedad</translation>
        </message>
        <message>
            <source>Vacation Rate</source>
            <comment>stGRPVACRATE</comment>
            <translation>Tarifa de vacaciones</translation>
        </message>
        <message>
            <source>Weekly Schedule</source>
            <comment>stWEEKLYSCHEDULE</comment>
            <translation>Horario semanal</translation>
        </message>
        <message>
            <source>&amp;Duplicate Row</source>
            <comment>stDUPLICATEROW</comment>
            <translation>&amp;Duplicar fila</translation>
        </message>
        <message>
            <source>Makes a copy of the current values to the next day</source>
            <comment>stDUPLICATEROWHINT</comment>
            <translation>Copia los valores actuales al día siguiente</translation>
        </message>
        <message>
            <source>&amp;Help</source>
            <comment>stHELP</comment>
            <translation>A&amp;yuda</translation>
        </message>
        <message>
            <source>Save the values for the group</source>
            <comment>stOKGROUPHINT</comment>
            <translation>Guardar los valores del grupo</translation>
        </message>
        <message>
            <source>Edit Employee Group</source>
            <comment>stEditGroup</comment>
            <translation>Editar grupo de empleados</translation>
        </message>
        <message>
            <source>Day</source>
            <comment>stDAYCOLUMN</comment>
            <translation>Día</translation>
        </message>
        <message>
            <source>Starts</source>
            <comment>stSTARTS</comment>
            <translation>Entrada</translation>
        </message>
        <message>
            <source>Lunch</source>
            <comment>stLUNCH</comment>
            <translation>Almuerzo</translation>
        </message>
        <message>
            <source>Returns</source>
            <comment>stRETURNS</comment>
            <translation>Regreso</translation>
        </message>
        <message>
            <source>Leaves</source>
            <comment>stLEAVES</comment>
            <translation>Salida</translation>
        </message>
        <message>
            <source>Time to Work</source>
            <comment>stTIMETOWORK</comment>
            <translation>Tiempo a trabajar</translation>
        </message>
        <message>
            <source>Time to start the working day</source>
            <comment>stSTARTSHINT</comment>
            <translation>Hora en que empieza la jornada</translation>
        </message>
        <message>
            <source>Time to take a lunch</source>
            <comment>stLUNCHHINT</comment>
            <translation>Hora del almuerzo</translation>
        </message>
        <message>
            <source>Time to return from lunch</source>
            <comment>stRETURNSHINT</comment>
            <translation>Hora de regreso del almuerzo</translation>
        </message>
        <message>
            <source>Time to finish the working day</source>
            <comment>stLEAVESHINT</comment>
            <translation>Hora en que termina la jornada</translation>
        </message>
        <message>
            <source>Time that the employee must work per day</source>
            <comment>stTIMETOWORKHINT</comment>
            <translation>Tiempo que el empleado debe trabajar por día</translation>
        </message>
        <message>
            <source>Incorrect Time Value! Please correct it.</source>
            <comment>stTIMEFORMATERROR</comment>
            <translation>¡Hora incorrecta! Corríjala, por favor.</translation>
        </message>
        <message>
            <source>Incorrect Time Ranges! Please correct them.</source>
            <comment>stDATESERROR</comment>
            <translation>¡Horarios incorrectos! Corríjalos, por favor.</translation>
        </message>
        <message>
            <source>Incomplete Check In / Out Relation</source>
            <comment>stRELATIONINCOMPLETE</comment>
            <translation>Relación de entrada y salida incompleta</translation>
        </message>
        <message>
            <source>Are you sure you want to copy times from %1 to %2?</source>
            <comment>stDuplicate</comment>
            <translation>¿Está seguro de que desea copiar los horarios del %1 al %2?</translation>
        </message>
        <message>
            <source>'%1' is not a number.</source>
            <comment>stNOTANUMBER</comment>
            <translation>'%1' no es un número.</translation>
        </message>
        <message>
            <source>This name already exists in the system. Please try with another one.</source>
            <comment>stNameDuplicated</comment>
            <translation>Este nombre ya existe en el sistema. Pruebe con otro.</translation>
        </message>
        <message>
            <source>Are you sure you want to close without saving?</source>
            <comment>stCloseWarning</comment>
            <translation>¿Está seguro de que desea cerrar sin guardar?</translation>
        </message>
        <message>
            <source>A schedule time cannot be 00:00: the schedule reads 00:00 as no time, so a shift cannot start at midnight. Enter %1 instead.</source>
            <comment>stMIDNIGHT</comment>
            <translation>Un horario no puede tener la hora 00:00: el horario lee 00:00 como sin hora, por lo que un turno no puede empezar a medianoche. Escriba %1 en su lugar.</translation>
        </message>
    </context>
    <context>
        <name>TfrmHelpWindow</name>
        <message>
            <source>Horavant Help</source>
            <comment>stHELPTITLE</comment>
            <translation>Ayuda de Horavant</translation>
        </message>
        <message>
            <source>&amp;Back</source>
            <comment>stHELPBACK</comment>
            <translation>&amp;Atrás</translation>
        </message>
        <message>
            <source>&amp;Forward</source>
            <comment>stHELPFORWARD</comment>
            <translation>A&amp;delante</translation>
        </message>
        <message>
            <source>&amp;Contents</source>
            <comment>stHELPCONTENTS</comment>
            <translation>&amp;Contenido</translation>
        </message>
    </context>
    <context>
        <name>TfrmMainWindow</name>
        <message>
            <source>&amp;Application</source>
            <comment>stMNUAPPLICATION</comment>
            <translation>&amp;Aplicación</translation>
        </message>
        <message>
            <source>A&amp;dministration</source>
            <comment>stMNUADMINISTRATION</comment>
            <translation>A&amp;dministración</translation>
        </message>
        <message>
            <source>&amp;Help</source>
            <comment>stMNUHELP</comment>
            <translation>Ay&amp;uda</translation>
        </message>
        <message>
            <source>Check In</source>
            <comment>stACTCHECKIN</comment>
            <translation>Registrar entrada</translation>
        </message>
        <message>
            <source>Check Out</source>
            <comment>stACTCHECKOUT</comment>
            <translation>Registrar salida</translation>
        </message>
        <message>
            <source>Exit Application...</source>
            <comment>stACTEXIT</comment>
            <translation>Salir de la aplicación...</translation>
        </message>
        <message>
            <source>Login Administrator</source>
            <comment>stACTADMLOGIN</comment>
            <translation>Iniciar sesión de administrador</translation>
        </message>
        <message>
            <source>Logout Administrator</source>
            <comment>stACTADMLOGOUT</comment>
            <translation>Cerrar sesión de administrador</translation>
        </message>
        <message>
            <source>Start Continuous Scan...</source>
            <comment>stSTARTCONTSCAN</comment>
            <translation>Iniciar lectura continua...</translation>
        </message>
        <message>
            <source>Help Topics</source>
            <comment>stACTHELPTOPICS</comment>
            <translation>Temas de ayuda</translation>
        </message>
        <message>
            <source>About...</source>
            <comment>stACTABOUT</comment>
            <translation>Acerca de...</translation>
        </message>
        <message>
            <source>January</source>
            <comment>stJAN</comment>
            <translation>enero</translation>
        </message>
        <message>
            <source>February</source>
            <comment>stFEB</comment>
            <translation>febrero</translation>
        </message>
        <message>
            <source>March</source>
            <comment>stMAR</comment>
            <translation>marzo</translation>
        </message>
        <message>
            <source>April</source>
            <comment>stAPR</comment>
            <translation>abril</translation>
        </message>
        <message>
            <source>May</source>
            <comment>stMAY</comment>
            <translation>mayo</translation>
        </message>
        <message>
            <source>June</source>
            <comment>stJUN</comment>
            <translation>junio</translation>
        </message>
        <message>
            <source>July</source>
            <comment>stJUL</comment>
            <translation>julio</translation>
        </message>
        <message>
            <source>August</source>
            <comment>stAUG</comment>
            <translation>agosto</translation>
        </message>
        <message>
            <source>September</source>
            <comment>stSEP</comment>
            <translation>septiembre</translation>
        </message>
        <message>
            <source>October</source>
            <comment>stOCT</comment>
            <translation>octubre</translation>
        </message>
        <message>
            <source>November</source>
            <comment>stNOV</comment>
            <translation>noviembre</translation>
        </message>
        <message>
            <source>December</source>
            <comment>stDEC</comment>
            <translation>diciembre</translation>
        </message>
        <message>
            <source>Administrator privileges are needed to start the application. Your privileges will be verified ...</source>
            <comment>stADMPRIVNEEDED</comment>
            <translation>Se necesitan privilegios de administrador para iniciar la aplicación. Se verificarán sus privilegios ...</translation>
        </message>
        <message>
            <source>Welcome to Horavant!</source>
            <comment>stWELCOMEMSG</comment>
            <translation>¡Bienvenido a Horavant!</translation>
        </message>
        <message>
            <source>You don't have the necessary privileges.  Application cannot continue.</source>
            <comment>stPRIVILEGESNOTPROV</comment>
            <translation>No tiene los privilegios necesarios.  La aplicación no puede continuar.</translation>
        </message>
        <message>
            <source>Checked In</source>
            <comment>stCHECKEDIN</comment>
            <translation>Entrada registrada</translation>
        </message>
        <message>
            <source>Checked Out</source>
            <comment>stCHECKEDOUT</comment>
            <translation>Salida registrada</translation>
        </message>
        <message>
            <source>Checking In...</source>
            <comment>stCHECKINGIN</comment>
            <translation>Registrando entrada...</translation>
        </message>
        <message>
            <source>Checking Out...</source>
            <comment>stCHECKINGOUT</comment>
            <translation>Registrando salida...</translation>
        </message>
        <message>
            <source>Administrator Mode</source>
            <comment>stADMMODEMESSAGE</comment>
            <translation>Modo administrador</translation>
        </message>
        <message>
            <source>Supervisor Mode</source>
            <comment>stSPVSMODEMESSAGE</comment>
            <translation>Modo supervisor</translation>
        </message>
        <message>
            <source>Ready...</source>
            <comment>stMSGREADY</comment>
            <translation>Listo...</translation>
        </message>
        <message>
            <source>Administrator Privileges</source>
            <comment>stADMMESSAGE</comment>
            <translation>Privilegios de administrador</translation>
        </message>
        <message>
            <source>Press Ctrl+C to STOP continuous scan...</source>
            <comment>stHOWSTOPCONTSCAN</comment>
            <translation>Presione Ctrl+C para DETENER la lectura continua...</translation>
        </message>
        <message>
            <source>Press Ctrl+C to START continuous scan...</source>
            <comment>stHOWSTARTCONTSCAN</comment>
            <translation>Presione Ctrl+C para INICIAR la lectura continua...</translation>
        </message>
        <message>
            <source>Stop Continuous Scan...</source>
            <comment>stSTOPCONTSCAN</comment>
            <translation>Detener lectura continua...</translation>
        </message>
        <message>
            <source>Welcome! You are now logged in with administrator privileges.</source>
            <comment>stWELCOMEADM</comment>
            <translation>¡Bienvenido! Ha iniciado sesión con privilegios de administrador.</translation>
        </message>
        <message>
            <source>Close administrator session?</source>
            <comment>stLOGOUT</comment>
            <translation>¿Cerrar la sesión de administrador?</translation>
        </message>
        <message>
            <source>Continuous Scan will start now...</source>
            <comment>stCONTSCANSTART</comment>
            <translation>La lectura continua comenzará ahora...</translation>
        </message>
        <message>
            <source>Continuous Scan is being stopped. Please wait...</source>
            <comment>stCONTSCANSTOP</comment>
            <translation>Se está deteniendo la lectura continua. Espere, por favor...</translation>
        </message>
        <message>
            <source>To show the application just click on this icon.</source>
            <comment>stIMHERE</comment>
            <translation>Para mostrar la aplicación, haga clic en este icono.</translation>
        </message>
        <message>
            <source>Exit Application?</source>
            <comment>stEXITAPP</comment>
            <translation>¿Salir de la aplicación?</translation>
        </message>
        <message>
            <source>%1 %2, %3</source>
            <comment>stDAYLABEL</comment>
            <extracomment>%1 the month's name, %2 the day, %3 the year</extracomment>
            <translation>%2 de %1 de %3</translation>
        </message>
        <message>
            <source>Continuous scan stopped: %1</source>
            <comment>stSCANSTOPPEDSTATUS</comment>
            <translation>Lectura continua detenida: %1</translation>
        </message>
        <message>
            <source>Continuous scan cannot start: no fingerprint reader is available.</source>
            <comment>stSCANNOREADER</comment>
            <translation>La lectura continua no puede empezar: no hay ningún lector de huellas disponible.</translation>
        </message>
        <message>
            <source>The continuous scan has stopped: %1
Press Ctrl+C to start it again.</source>
            <comment>stSCANSTOPPEDBY</comment>
            <translation>La lectura continua se ha detenido: %1
Presione Ctrl+C para iniciarla de nuevo.</translation>
        </message>
        <message>
            <source>Not found</source>
            <comment>stNOTFOUNDCAPTION</comment>
            <translation>No encontrado</translation>
        </message>
        <message>
            <source>Fingerprint is incorrectly placed! Please try again after closing this window.</source>
            <comment>stNOTFOUNDMSG</comment>
            <translation>¡La huella está mal colocada! Inténtelo de nuevo después de cerrar esta ventana.</translation>
        </message>
        <message>
            <source>%1, your punch has already been recorded.</source>
            <comment>stALREADYPUNCHED</comment>
            <translation>%1, su registro ya quedó guardado.</translation>
        </message>
        <message>
            <source>The fingerprint reader cannot be used: %1 The scan goes on once it can be used again.</source>
            <translation>No se puede usar el lector de huellas: %1 La lectura continúa en cuanto se pueda volver a usar.</translation>
        </message>
    </context>
    <context>
        <name>TfrmMyMessageDlg</name>
        <message>
            <source>Message</source>
            <comment>stMESSAGE</comment>
            <translation>Mensaje</translation>
        </message>
        <message>
            <source>&amp;Cancel</source>
            <comment>stCANCEL</comment>
            <translation>&amp;Cancelar</translation>
        </message>
        <message>
            <source>Information</source>
            <comment>stINFORMATION</comment>
            <translation>Información</translation>
        </message>
        <message>
            <source>Confirmation</source>
            <comment>stCONFIRMATION</comment>
            <translation>Confirmación</translation>
        </message>
        <message>
            <source>Warning</source>
            <comment>stWARNING</comment>
            <translation>Advertencia</translation>
        </message>
        <message>
            <source>Error</source>
            <comment>stERROR</comment>
            <translation>Error</translation>
        </message>
        <message>
            <source>Progress</source>
            <comment>stPROGRESS</comment>
            <translation>Progreso</translation>
        </message>
        <message>
            <source>Yes</source>
            <comment>stYES</comment>
            <translation>Sí</translation>
        </message>
        <message>
            <source>No</source>
            <comment>stNO</comment>
            <translation>No</translation>
        </message>
        <message>
            <source>&amp;Ok</source>
            <comment>stOK</comment>
            <translation>&amp;Aceptar</translation>
        </message>
        <message>
            <source>This window will be closed in %1 seconds.</source>
            <comment>stCLOSING</comment>
            <translation>Esta ventana se cerrará en %1 segundos.</translation>
        </message>
        <message>
            <source>An error has occurred. Error code</source>
            <comment>stAnErrorOccurred</comment>
            <translation>Se produjo un error. Código de error</translation>
        </message>
        <message>
            <source>Process cancelled by user request</source>
            <comment>stMSGPROCESSCANCELED</comment>
            <translation>Proceso cancelado a petición del usuario</translation>
        </message>
        <message>
            <source>Do not show this message again</source>
            <comment>stNOTSHOWMESSAGE</comment>
            <translation>No volver a mostrar este mensaje</translation>
        </message>
        <message>
            <source>&amp;Details</source>
            <comment>stDETAILS</comment>
            <translation>&amp;Detalles</translation>
        </message>
    </context>
    <context>
        <name>TfrmPassword</name>
        <message>
            <source>Authentication</source>
            <comment>stFRMPASSWORD</comment>
            <translation>Identificación</translation>
        </message>
        <message>
            <source>Enter your Employee Id or choose your name</source>
            <comment>stLBLNAME</comment>
            <translation>Escriba su número de empleado o elija su nombre</translation>
        </message>
        <message>
            <source>Enter the barcode here</source>
            <comment>stEDTBARCODEHINT</comment>
            <translation>Escriba aquí el código de barras</translation>
        </message>
        <message>
            <source>Choose your name from the list</source>
            <comment>stCMBUSERLISTHINT</comment>
            <translation>Elija su nombre en la lista</translation>
        </message>
        <message>
            <source>Choose a reason</source>
            <comment>stLBLREASON</comment>
            <translation>Elija un motivo</translation>
        </message>
        <message>
            <source>Choose the leaving reason</source>
            <comment>stCMBREASONHINT</comment>
            <translation>Elija el motivo de la salida</translation>
        </message>
        <message>
            <source>Note</source>
            <comment>stLBLNOTE</comment>
            <translation>Nota</translation>
        </message>
        <message>
            <source>Write a check out comment</source>
            <comment>stMEMNOTEHINT</comment>
            <translation>Escriba un comentario sobre la salida</translation>
        </message>
        <message>
            <source>Write your password and press Enter</source>
            <comment>stLBLPASSWORD</comment>
            <translation>Escriba su contraseña y presione Enter</translation>
        </message>
        <message>
            <source>Type your password</source>
            <comment>stEDTPASSWORDHINT</comment>
            <translation>Escriba su contraseña</translation>
        </message>
        <message>
            <source>Ok</source>
            <comment>stACTLOGIN</comment>
            <translation>Aceptar</translation>
        </message>
        <message>
            <source>Insert the credentials</source>
            <comment>stACTLOGINHINT</comment>
            <translation>Confirmar la identificación</translation>
        </message>
        <message>
            <source>Your fingerprint is not in-place!</source>
            <comment>stTIMEOUT</comment>
            <translation>¡Su dedo no está colocado en el lector!</translation>
        </message>
        <message>
            <source>Your fingerprint is not registered or you don't have administrator privileges.
Do you want to use password identification instead?</source>
            <comment>stNOTADMPRIVILEGES</comment>
            <translation>Su huella digital no está registrada o usted no tiene privilegios de administrador.
¿Desea identificarse con su contraseña?</translation>
        </message>
        <message>
            <source>Your fingerprint is incorrectly placed or not properly registered. 
Do you want to use password authentication instead?</source>
            <comment>stFINGERERRORPASSWD</comment>
            <translation>Su dedo está mal colocado o su huella digital no está bien registrada. 
¿Desea identificarse con su contraseña?</translation>
        </message>
        <message>
            <source>This Bar Code: "%1" does not correspond to any employee.</source>
            <comment>stNOBARCODE</comment>
            <translation>El código de barras "%1" no corresponde a ningún empleado.</translation>
        </message>
        <message>
            <source>Fingerprint scanning time out. Try again?</source>
            <comment>stTIMEDOUT</comment>
            <translation>Se agotó el tiempo de lectura de la huella digital. ¿Desea intentarlo de nuevo?</translation>
        </message>
        <message>
            <source>Fingerprint authentication has failed. Password authentication will be used instead.</source>
            <comment>stFINGERPRINTFAILED</comment>
            <translation>Falló la identificación por huella digital. Se usará la contraseña.</translation>
        </message>
        <message>
            <source>Wrong password! Please try again.</source>
            <comment>stPASSWORDFAILED</comment>
            <translation>¡Contraseña incorrecta! Inténtelo de nuevo.</translation>
        </message>
        <message>
            <source>This Employee is Inactive, please contact your System Administrator.</source>
            <comment>stINACTIVEEMP</comment>
            <translation>Este empleado está inactivo; comuníquese con el administrador del sistema.</translation>
        </message>
        <message>
            <source>This Employee does not have Administrative Privileges</source>
            <comment>stNOTADMINPRIV</comment>
            <translation>Este empleado no tiene privilegios de administración</translation>
        </message>
        <message>
            <source>This Employee is already Checked In.</source>
            <comment>stEMPCHECKEDIN</comment>
            <translation>Este empleado ya registró su entrada.</translation>
        </message>
        <message>
            <source>This Employee is already Checked Out.</source>
            <comment>stEMPCHECKEDOUT</comment>
            <translation>Este empleado ya registró su salida.</translation>
        </message>
        <message>
            <source>&amp;Cancel</source>
            <comment>stCANCEL</comment>
            <translation>&amp;Cancelar</translation>
        </message>
        <message>
            <source>Administrator Login</source>
            <comment>stCAPADMLOGIN</comment>
            <translation>Acceso de administrador</translation>
        </message>
        <message>
            <source>User Login</source>
            <comment>stCAPUSERLOGIN</comment>
            <translation>Acceso de usuario</translation>
        </message>
        <message>
            <source>Password for Check In</source>
            <comment>stCAPCHECKIN</comment>
            <translation>Contraseña para la entrada</translation>
        </message>
        <message>
            <source>Password for Check Out</source>
            <comment>stCAPCHECKOUT</comment>
            <translation>Contraseña para la salida</translation>
        </message>
        <message>
            <source>Please place your finger on the reader now.</source>
            <comment>stPLACEFINGERSEARCH</comment>
            <translation>Coloque ahora su dedo en el lector.</translation>
        </message>
        <message>
            <source>%1: please place your finger on the reader now.</source>
            <comment>stPLACEFINGER</comment>
            <translation>%1: coloque ahora su dedo en el lector.</translation>
        </message>
        <message>
            <source>Too many wrong passwords. Please wait %1 seconds before trying again.</source>
            <comment>stPASSWORDWAIT</comment>
            <translation>Demasiadas contraseñas incorrectas. Espere %1 segundos antes de volver a intentarlo.</translation>
        </message>
    </context>
    <context>
        <name>TfrmQBImportEmployees</name>
        <message>
            <source>Import Employees From QuickBooks® 2005, 2006</source>
            <comment>stQBIMPORTCAPTION</comment>
            <translation>Importar empleados de QuickBooks® 2005, 2006</translation>
        </message>
        <message>
            <source>Directions:</source>
            <comment>stQBDIRECTIONS</comment>
            <translation>Instrucciones:</translation>
        </message>
        <message>
            <source>This wizard will import all your active employees registered in QuickBooks® Pro 2005 or 2006. Your QuickBooks® application should be installed in this machine.</source>
            <comment>stQBIMPORTTEXT</comment>
            <translation>Este asistente importará todos los empleados activos registrados en QuickBooks® Pro 2005 o 2006. Su aplicación QuickBooks® debe estar instalada en este equipo.</translation>
        </message>
        <message>
            <source>- Run QuickBooks® now and open your company file.</source>
            <comment>stQBRUNNOW</comment>
            <translation>- Ejecute ahora QuickBooks® y abra el archivo de su empresa.</translation>
        </message>
        <message>
            <source>- After pressing "Next", Horavant will try to access your active company file. QuickBooks® will request your authorization to perform such action.</source>
            <comment>stQBAUTHORIZATION</comment>
            <translation>- Después de presionar "Siguiente", Horavant intentará acceder al archivo de su empresa. QuickBooks® le pedirá autorización para hacerlo.</translation>
        </message>
        <message>
            <source>- Please select the option: "Allow this application to access personal data" in order to import Employee rates and social numbers to Horavant.</source>
            <comment>stQBPERSONALDATA</comment>
            <translation>- Seleccione la opción "Allow this application to access personal data" (permitir que esta aplicación acceda a datos personales) para importar en Horavant las tarifas y los números de seguro social de los empleados.</translation>
        </message>
        <message>
            <source>Next &gt;&gt;</source>
            <comment>stQBNEXT</comment>
            <translation>Siguiente &gt;&gt;</translation>
        </message>
        <message>
            <source>Cancel</source>
            <comment>stQBCANCEL</comment>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>Please select the employees that you want to import to Horavant.</source>
            <comment>stQBSELECTEMPLOYEES</comment>
            <translation>Seleccione los empleados que desea importar en Horavant.</translation>
        </message>
        <message>
            <source>Import</source>
            <comment>stQBIMPORT</comment>
            <translation>Importar</translation>
        </message>
        <message>
            <source>The import stopped: %1
The employees imported before this one are saved; importing again adds the rest.</source>
            <comment>stQBIMPORTSTOPPED</comment>
            <translation>La importación se detuvo: %1
Los empleados importados antes de este están guardados; si vuelve a importar, se añadirán los demás.</translation>
        </message>
        <message>
            <source>Employees Imported Successfully!</source>
            <comment>stIMPORTEDSUCC</comment>
            <translation>¡Empleados importados correctamente!</translation>
        </message>
    </context>
    <context>
        <name>TfrmQuickBooksSettings</name>
        <message>
            <source>QuickBooks® Connection</source>
            <comment>stQBSETTINGSCAPTION</comment>
            <translation>Conexión con QuickBooks®</translation>
        </message>
        <message>
            <source>Connection:</source>
            <comment>stQBTRANSPORT</comment>
            <translation>Conexión:</translation>
        </message>
        <message>
            <source>Not connected</source>
            <comment>stQBTRANSPORTNONE</comment>
            <translation>Sin conexión</translation>
        </message>
        <message>
            <source>Simulated company (to try the program)</source>
            <comment>stQBTRANSPORTSIM</comment>
            <translation>Empresa simulada (para probar el programa)</translation>
        </message>
        <message>
            <source>IIF files in a folder shared with QuickBooks®</source>
            <comment>stQBTRANSPORTIIF</comment>
            <translation>Archivos IIF en una carpeta compartida con QuickBooks®</translation>
        </message>
        <message>
            <source>Location:</source>
            <comment>stQBLOCATION</comment>
            <translation>Ubicación:</translation>
        </message>
        <message>
            <source>Browse...</source>
            <comment>stQBBROWSE</comment>
            <translation>Examinar...</translation>
        </message>
        <message>
            <source>Ok</source>
            <comment>stQBOK</comment>
            <translation>Aceptar</translation>
        </message>
        <message>
            <source>Cancel</source>
            <comment>stQBCANCEL</comment>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>The file of a simulated company, which stands in for QuickBooks® to try the program. A new file gets a sample company.</source>
            <comment>stQBHINTSIM</comment>
            <translation>El archivo de una empresa simulada, que sustituye a QuickBooks® para probar el programa. Un archivo nuevo recibe una empresa de ejemplo.</translation>
        </message>
        <message>
            <source>A folder both computers reach. Export the Employee list from QuickBooks® to an IIF file in it; time exports are written there as IIF files for QuickBooks® to import as Timer activities.</source>
            <comment>stQBHINTIIF</comment>
            <translation>Una carpeta a la que llegan los dos equipos. Exporte la lista de empleados de QuickBooks® a un archivo IIF en ella; las exportaciones de horas se escriben allí como archivos IIF que QuickBooks® importa como actividades del Timer.</translation>
        </message>
        <message>
            <source>The QuickBooks® commands stay disabled.</source>
            <comment>stQBHINTNONE</comment>
            <translation>Los comandos de QuickBooks® quedan desactivados.</translation>
        </message>
        <message>
            <source>Choose an existing folder.</source>
            <comment>stQBCHOOSEFOLDER</comment>
            <translation>Elija una carpeta existente.</translation>
        </message>
        <message>
            <source>Choose a file for the simulated company.</source>
            <comment>stQBCHOOSEFILE</comment>
            <translation>Elija un archivo para la empresa simulada.</translation>
        </message>
    </context>
    <context>
        <name>TfrmRegisterTablet</name>
        <message>
            <source>Register Tablet</source>
            <translation>Registrar tableta</translation>
        </message>
        <message>
            <source>&amp;Name of the tablet (its punches show it as their station)</source>
            <translation>&amp;Nombre de la tableta (sus marcaciones lo muestran como su estación)</translation>
        </message>
        <message>
            <source>&amp;Register</source>
            <translation>&amp;Registrar</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>The tablet "%1" is registered. Its key is shown only now: copy it or write it down before closing this window. A lost key cannot be shown again; revoke the tablet and register it once more.</source>
            <translation>La tableta "%1" está registrada. Su clave se muestra solo ahora: cópiela o anótela antes de cerrar esta ventana. Una clave perdida no se puede volver a mostrar; revoque la tableta y regístrela de nuevo.</translation>
        </message>
        <message>
            <source>&amp;Copy</source>
            <translation>&amp;Copiar</translation>
        </message>
        <message>
            <source>On the tablet, open the web pages' address followed by /pair and enter the key.</source>
            <translation>En la tableta, abra la dirección de las páginas web seguida de /pair e introduzca la clave.</translation>
        </message>
        <message>
            <source>On the tablet, open %1/pair and enter the key.</source>
            <translation>En la tableta, abra %1/pair e introduzca la clave.</translation>
        </message>
        <message>
            <source>&amp;Close</source>
            <translation>&amp;Cerrar</translation>
        </message>
        <message>
            <source>The tablet was NOT registered.</source>
            <translation>La tableta NO se ha registrado.</translation>
        </message>
    </context>
    <context>
        <name>TfrmReportPreview</name>
        <message>
            <source>Report Preview</source>
            <comment>stFRMREPORTPREVIEW</comment>
            <translation>Vista previa del informe</translation>
        </message>
        <message>
            <source>&amp;Open</source>
            <comment>stACTOPEN</comment>
            <translation>&amp;Abrir</translation>
        </message>
        <message>
            <source>Open another report</source>
            <comment>stACTOPENHINT</comment>
            <translation>Abrir otro informe</translation>
        </message>
        <message>
            <source>&amp;Save As</source>
            <comment>stACTSAVE</comment>
            <translation>&amp;Guardar como</translation>
        </message>
        <message>
            <source>Save report</source>
            <comment>stACTSAVEHINT</comment>
            <translation>Guardar el informe</translation>
        </message>
        <message>
            <source>P&amp;rint</source>
            <comment>stACTPRINT</comment>
            <translation>Imp&amp;rimir</translation>
        </message>
        <message>
            <source>Print report</source>
            <comment>stACTPRINTHINT</comment>
            <translation>Imprimir el informe</translation>
        </message>
        <message>
            <source>E&amp;xit</source>
            <comment>stACTEXIT</comment>
            <translation>&amp;Salir</translation>
        </message>
        <message>
            <source>Exit viewer</source>
            <comment>stACTEXITHINT</comment>
            <translation>Salir del visor</translation>
        </message>
        <message>
            <source>&amp;Go to Page #</source>
            <comment>stACTGOTO</comment>
            <translation>&amp;Ir a la página n.º</translation>
        </message>
        <message>
            <source>Go to Page</source>
            <comment>stGOTOPAGE</comment>
            <translation>Ir a la página</translation>
        </message>
        <message>
            <source>&amp;File</source>
            <comment>stMNUFILE</comment>
            <translation>&amp;Archivo</translation>
        </message>
        <message>
            <source>&amp;Page</source>
            <comment>stMNUPAGE</comment>
            <translation>&amp;Página</translation>
        </message>
        <message>
            <source>&amp;Zoom</source>
            <comment>stMNUZOOM</comment>
            <translation>&amp;Ampliación</translation>
        </message>
        <message>
            <source>Page %1 of %2</source>
            <comment>stPAGEOF</comment>
            <translation>Página %1 de %2</translation>
        </message>
        <message>
            <source>The report can be saved as PDF, HTML, RTF, text or snapshot (.ndr).</source>
            <comment>stPREVIEWBADFORMAT</comment>
            <translation>El informe se puede guardar como PDF, HTML, RTF, texto o instantánea (.ndr).</translation>
        </message>
        <message>
            <source>Open File</source>
            <comment>stOPENFILE</comment>
            <translation>Abrir archivo</translation>
        </message>
        <message>
            <source>All Files (*)</source>
            <comment>stALLFILES</comment>
            <translation>Todos los archivos (*)</translation>
        </message>
        <message>
            <source>Save File</source>
            <comment>stSAVEFILE</comment>
            <translation>Guardar archivo</translation>
        </message>
        <message>
            <source>Enter page to move to:</source>
            <comment>stPAGEMOVETO</comment>
            <translation>Página a la que desea ir:</translation>
        </message>
        <message>
            <source>Save</source>
            <comment>stACTSAVESHORT</comment>
            <translation>Guardar</translation>
        </message>
    </context>
    <context>
        <name>TfrmReportSettings</name>
        <message>
            <source>Report Settings</source>
            <comment>stFRMREPORTSETTINGS</comment>
            <translation>Opciones del informe</translation>
        </message>
        <message>
            <source>Employee Selection</source>
            <comment>stLBLEMPLOYEESELECTION</comment>
            <translation>Selección de empleados</translation>
        </message>
        <message>
            <source>All Employees</source>
            <comment>stRBALLEMPLOYEES</comment>
            <translation>Todos los empleados</translation>
        </message>
        <message>
            <source>Some Groups</source>
            <comment>stRBSOMEGROUPS</comment>
            <translation>Algunos grupos</translation>
        </message>
        <message>
            <source>Some Employees</source>
            <comment>stRBSOMEEMPLOYEES</comment>
            <translation>Algunos empleados</translation>
        </message>
        <message>
            <source>Groups to Include</source>
            <comment>stGROUPSINC</comment>
            <translation>Grupos que se incluyen</translation>
        </message>
        <message>
            <source>Check the groups or employees to include</source>
            <comment>stCHKINCLUDEHINT</comment>
            <translation>Marque los grupos o empleados que se incluyen</translation>
        </message>
        <message>
            <source>Date Range</source>
            <comment>stLBLDATERANGE</comment>
            <translation>Periodo</translation>
        </message>
        <message>
            <source>From:</source>
            <comment>stLBLFROM</comment>
            <translation>Desde:</translation>
        </message>
        <message>
            <source>To:</source>
            <comment>stLBLTO</comment>
            <translation>Hasta:</translation>
        </message>
        <message>
            <source>Invalid Date!</source>
            <comment>stLBLINVALIDDATE</comment>
            <translation>¡Fecha no válida!</translation>
        </message>
        <message>
            <source>Report Options</source>
            <comment>stLBLOPTIONSTITLE</comment>
            <translation>Opciones del informe</translation>
        </message>
        <message>
            <source>&amp;Help</source>
            <comment>stBTNHELP</comment>
            <translation>A&amp;yuda</translation>
        </message>
        <message>
            <source>Ok</source>
            <comment>stBTNOK</comment>
            <translation>Aceptar</translation>
        </message>
        <message>
            <source>Cancel</source>
            <comment>stBTNCANCEL</comment>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>Today</source>
            <comment>stRANGETODAY</comment>
            <translation>Hoy</translation>
        </message>
        <message>
            <source>This Week</source>
            <comment>stRANGETHISWEEK</comment>
            <translation>Esta semana</translation>
        </message>
        <message>
            <source>Last Week</source>
            <comment>stRANGELASTWEEK</comment>
            <translation>Semana pasada</translation>
        </message>
        <message>
            <source>This Month</source>
            <comment>stRANGETHISMONTH</comment>
            <translation>Este mes</translation>
        </message>
        <message>
            <source>Last Month</source>
            <comment>stRANGELASTMONTH</comment>
            <translation>Mes pasado</translation>
        </message>
        <message>
            <source>Period</source>
            <comment>stRANGEPERIOD</comment>
            <translation>Periodo</translation>
        </message>
        <message>
            <source>Select All</source>
            <comment>stSELECTALL</comment>
            <translation>Seleccionar todo</translation>
        </message>
        <message>
            <source>Unselect all</source>
            <comment>stUNSELECTALL</comment>
            <translation>Quitar la selección</translation>
        </message>
        <message>
            <source>Employees to Include</source>
            <comment>stEMPLOYEESINC</comment>
            <translation>Empleados que se incluyen</translation>
        </message>
    </context>
    <context>
        <name>TfrmReportSetup</name>
        <message>
            <source>Output Options</source>
            <comment>stFRMREPORTSETUP</comment>
            <translation>Opciones de salida</translation>
        </message>
        <message>
            <source>Report Destination</source>
            <comment>stGRPDESTINATION</comment>
            <translation>Destino del informe</translation>
        </message>
        <message>
            <source>&amp;Printer</source>
            <comment>stPRINTERRB</comment>
            <translation>&amp;Impresora</translation>
        </message>
        <message>
            <source>Pre&amp;view</source>
            <comment>stPREVIEWRB</comment>
            <translation>&amp;Vista previa</translation>
        </message>
        <message>
            <source>&amp;File</source>
            <comment>stFILERB</comment>
            <translation>&amp;Archivo</translation>
        </message>
        <message>
            <source>Format:</source>
            <comment>stLBLFORMAT</comment>
            <translation>Formato:</translation>
        </message>
        <message>
            <source>Selected Printer</source>
            <comment>stGRPPRINTER</comment>
            <translation>Impresora seleccionada</translation>
        </message>
        <message>
            <source>(none)</source>
            <comment>stPRINTERNONE</comment>
            <translation>(ninguna)</translation>
        </message>
        <message>
            <source>Options</source>
            <comment>stGRPOPTIONS</comment>
            <translation>Opciones</translation>
        </message>
        <message>
            <source>&amp;Copies</source>
            <comment>stLBLCOPIES</comment>
            <translation>&amp;Copias</translation>
        </message>
        <message>
            <source>C&amp;ollate</source>
            <comment>stCOLLATECK</comment>
            <translation>I&amp;ntercalar</translation>
        </message>
        <message>
            <source>&amp;Duplex</source>
            <comment>stDUPLEXCK</comment>
            <translation>&amp;Doble cara</translation>
        </message>
        <message>
            <source>&amp;Setup</source>
            <comment>stSETUPBB</comment>
            <translation>&amp;Configurar</translation>
        </message>
        <message>
            <source>Ok</source>
            <comment>stBTNOK</comment>
            <translation>Aceptar</translation>
        </message>
        <message>
            <source>Cancel</source>
            <comment>stBTNCANCEL</comment>
            <translation>Cancelar</translation>
        </message>
        <message>
            <source>Spreadsheet (CSV)</source>
            <comment>stRPTFORMATCSV</comment>
            <translation>Hoja de cálculo (CSV)</translation>
        </message>
        <message>
            <source>No printers installed!</source>
            <comment>stNOPRINTERS</comment>
            <translation>¡No hay impresoras instaladas!</translation>
        </message>
        <message>
            <source>%1 on %2</source>
            <comment>stPRINTERON</comment>
            <translation>%1 en %2</translation>
        </message>
        <message>
            <source>Save File</source>
            <comment>stSAVEFILE</comment>
            <translation>Guardar archivo</translation>
        </message>
        <message>
            <source>The report has been saved to %1</source>
            <comment>stSAVEDTOFILE</comment>
            <translation>El informe se ha guardado en %1</translation>
        </message>
        <message>
            <source>PDF file %1</source>
            <comment>stPRINTERPDFFILE</comment>
            <translation>Archivo PDF %1</translation>
        </message>
        <message>
            <source>The file %1 already exists.
Do you want to replace it?</source>
            <comment>stREPLACEFILE</comment>
            <translation>El archivo %1 ya existe.
¿Desea reemplazarlo?</translation>
        </message>
        <message>
            <source>A report can only be saved in a file whose name ends in %1.
Please choose another name.</source>
            <comment>stREPORTEXTENSIONSONLY</comment>
            <translation>Un informe solo puede guardarse en un archivo cuyo nombre termine en %1.
Elija otro nombre, por favor.</translation>
        </message>
    </context>
    <context>
        <name>TfrmSetupWizard</name>
        <message>
            <source>Quick Setup Wizard</source>
            <comment>stWIZTITLE</comment>
            <translation>Asistente de configuración rápida</translation>
        </message>
        <message>
            <source>Complete the 5 steps to start using the application!</source>
            <comment>stWIZSUBTITLE</comment>
            <translation>¡Complete los 5 pasos para empezar a usar la aplicación!</translation>
        </message>
        <message>
            <source>Preferred language</source>
            <comment>stPREFERREDLANGUAGE</comment>
            <translation>Idioma preferido</translation>
        </message>
        <message>
            <source>Operation &amp; Database</source>
            <comment>stWIZSTEP1CAPTION</comment>
            <translation>Operación &amp; base de datos</translation>
        </message>
        <message>
            <source>Choose if the system will work in standalone mode or network mode and where the employee information will be stored.</source>
            <comment>stWIZSTEP1TEXT</comment>
            <translation>Elija si el sistema funcionará en modo independiente o en red, y dónde se guardará la información de los empleados.</translation>
        </message>
        <message>
            <source>Set</source>
            <comment>stWIZSET</comment>
            <translation>Configurar</translation>
        </message>
        <message>
            <source>Create administrator account</source>
            <comment>stWIZSTEP2CAPTION</comment>
            <translation>Crear la cuenta del administrador</translation>
        </message>
        <message>
            <source>The administrator is the person who can create or modify employees, view/print reports, change employee times and validate changes in the computer clock.</source>
            <comment>stWIZSTEP2TEXT</comment>
            <translation>El administrador es la persona que puede crear o modificar empleados, ver e imprimir informes, cambiar los tiempos de los empleados y validar los cambios en el reloj del equipo.</translation>
        </message>
        <message>
            <source>Create</source>
            <comment>stWIZCREATE</comment>
            <translation>Crear</translation>
        </message>
        <message>
            <source>Set general settings</source>
            <comment>stWIZSTEP3CAPTION</comment>
            <translation>Configuración general</translation>
        </message>
        <message>
            <source>Set your company name and address, time accounting preferences and security settings.</source>
            <comment>stWIZSTEP3TEXT</comment>
            <translation>Indique el nombre y la dirección de su empresa, las preferencias de cómputo del tiempo y las opciones de seguridad.</translation>
        </message>
        <message>
            <source>Create employees</source>
            <comment>stWIZSTEP4CAPTION</comment>
            <translation>Crear empleados</translation>
        </message>
        <message>
            <source>Create some accounts to test the application</source>
            <comment>stWIZSTEP4TEXT</comment>
            <translation>Cree algunas cuentas para probar la aplicación</translation>
        </message>
        <message>
            <source>Start check in/out</source>
            <comment>stWIZSTEP5CAPTION</comment>
            <translation>Empezar a registrar entradas y salidas</translation>
        </message>
        <message>
            <source>Lets Rock and Roll!</source>
            <comment>stWIZSTEP5TEXT</comment>
            <translation>¡Manos a la obra!</translation>
        </message>
        <message>
            <source>Start</source>
            <comment>stWIZSTART</comment>
            <translation>Empezar</translation>
        </message>
        <message>
            <source>The wizard has not finished the application setup. Do you want to quit anyway?</source>
            <comment>stCLOSEWIZARD</comment>
            <translation>El asistente no ha terminado la configuración de la aplicación. ¿Desea salir de todos modos?</translation>
        </message>
        <message>
            <source>This database has been previously configured. It's not necessary to continue with the Setup Wizard.</source>
            <comment>stDBISCONFIGURED</comment>
            <translation>Esta base de datos ya se configuró anteriormente. No es necesario continuar con el asistente de configuración.</translation>
        </message>
        <message>
            <source>The previous database settings have been kept.</source>
            <comment>stWIZDATABASEKEPT</comment>
            <translation>Se ha conservado la configuración anterior de la base de datos.</translation>
        </message>
        <message>
            <source>Every employee belongs to a group, which gives the work schedule. Please create the first group now.</source>
            <comment>stWIZFIRSTGROUP</comment>
            <translation>Cada empleado pertenece a un grupo, que le da el horario de trabajo. Cree ahora el primer grupo.</translation>
        </message>
        <message>
            <source>Create another employee?</source>
            <comment>stANOTHEREMPLOYEE</comment>
            <translation>¿Crear otro empleado?</translation>
        </message>
        <message>
            <source>Select Database</source>
            <comment>stSELECTDATABASE</comment>
            <translation>Seleccionar base de datos</translation>
        </message>
        <message>
            <source>Creation of Dummy Records</source>
            <comment>stDUMMYTITLE</comment>
            <translation>Creación de registros de ejemplo</translation>
        </message>
        <message>
            <source>Dummy Records are being created. Please, wait...</source>
            <comment>stDUMMYMSG</comment>
            <translation>Se están creando los registros de ejemplo. Espere, por favor...</translation>
        </message>
        <message>
            <source>Give our guests a fancy dinner</source>
            <comment>stDUMMYGET</comment>
            <translation>Ofrecer a nuestros invitados una cena elegante</translation>
        </message>
        <message>
            <source>Show the city to our guests</source>
            <comment>stDUMMYSHOW</comment>
            <translation>Enseñar la ciudad a nuestros invitados</translation>
        </message>
        <message>
            <source>Records succesfully added!</source>
            <comment>stDUMMYDONETITLE</comment>
            <translation>¡Registros agregados con éxito!</translation>
        </message>
        <message>
            <source>Dummy Records have been added from %1 to %2. Everyone has the password: '950'.</source>
            <comment>stDUMMYDONE</comment>
            <translation>Se agregaron registros de ejemplo del %1 al %2. Todos tienen la contraseña: '950'.</translation>
        </message>
    </context>
    <context>
        <name>TfrmSplash</name>
        <message>
            <source>Time clock for small businesses</source>
            <comment>stSPLASHTAGLINE</comment>
            <translation>Reloj de control horario para pequeñas empresas</translation>
        </message>
    </context>
    <context>
        <name>TWebCertificate</name>
        <message>
            <source>The web pages' certificate could not be made.</source>
            <comment>stWEBCERTNOTMADE</comment>
            <translation>No se pudo crear el certificado de las páginas web.</translation>
        </message>
        <message>
            <source>The web pages' certificate or key %1 could not be read.</source>
            <comment>stWEBCERTNOTREAD</comment>
            <translation>No se pudo leer el certificado o la clave %1 de las páginas web.</translation>
        </message>
        <message>
            <source>The file %1 holds no private key the web pages can use.</source>
            <comment>stWEBNOKEY</comment>
            <translation>El archivo %1 no contiene ninguna clave privada que puedan usar las páginas web.</translation>
        </message>
        <message>
            <source>The file %1 holds no certificate.</source>
            <comment>stWEBNOCERT</comment>
            <translation>El archivo %1 no contiene ningún certificado.</translation>
        </message>
        <message>
            <source>The key %1 does not belong to the certificate %2.</source>
            <comment>stWEBKEYNOTCERTS</comment>
            <translation>La clave %1 no corresponde al certificado %2.</translation>
        </message>
    </context>
    <context>
        <name>TWebConfig</name>
        <message>
            <source>"%1" is not a network (such as 192.168.1.0/24) for the web pages.</source>
            <comment>stWEBBADNETWORK</comment>
            <translation>"%1" no es una red (como 192.168.1.0/24) para las páginas web.</translation>
        </message>
        <message>
            <source>"%1" is not an address the web pages can listen on.</source>
            <comment>stWEBBADADDRESS</comment>
            <translation>"%1" no es una dirección en la que puedan escuchar las páginas web.</translation>
        </message>
        <message>
            <source>%1 is not a port the web pages can listen on.</source>
            <comment>stWEBBADPORT</comment>
            <translation>%1 no es un puerto en el que puedan escuchar las páginas web.</translation>
        </message>
        <message>
            <source>Give both the certificate and its key for the web pages, or neither.</source>
            <comment>stWEBCERTANDKEY</comment>
            <translation>Indique el certificado y su clave para las páginas web, o ninguno de los dos.</translation>
        </message>
    </context>
    <context>
        <name>TWebServer</name>
        <message>
            <source>The web pages are not open to your network.</source>
            <comment>stWEBNETWORKREFUSED</comment>
            <translation>Las páginas web no están abiertas a su red.</translation>
        </message>
        <message>
            <source>The web pages cannot listen on %1, port %2.</source>
            <comment>stWEBCANNOTLISTEN</comment>
            <translation>Las páginas web no pueden escuchar en %1, puerto %2.</translation>
        </message>
    </context>
    <context>
        <name>TWebService</name>
        <message>
            <source>serve the web pages (who is in, my hours)</source>
            <comment>stCMDSERVE</comment>
            <translation>servir las páginas web (quién está, mis horas)</translation>
        </message>
        <message>
            <source>The web pages are switched off. Switch them on in Application Options, page "Web Access" (the setting WebEnabled).</source>
            <comment>stWEBSWITCHEDOFF</comment>
            <translation>Las páginas web están desactivadas. Actívelas en Opciones de la aplicación, página "Acceso web" (la opción WebEnabled).</translation>
        </message>
        <message>
            <source>The web pages are at %1/</source>
            <comment>stWEBLISTENING</comment>
            <translation>Las páginas web están en %1/</translation>
        </message>
        <message>
            <source>Certificate fingerprint (SHA-256): %1</source>
            <comment>stWEBFINGERPRINT</comment>
            <translation>Huella digital del certificado (SHA-256): %1</translation>
        </message>
    </context>
    <context>
        <name>TWebSite</name>
        <message>
            <source>Who is in</source>
            <comment>stWEBBOARD</comment>
            <translation>Quién está presente</translation>
        </message>
        <message>
            <source>My hours</source>
            <comment>stWEBMYHOURS</comment>
            <translation>Mis horas</translation>
        </message>
        <message>
            <source>Sign out</source>
            <comment>stWEBSIGNOUT</comment>
            <translation>Cerrar sesión</translation>
        </message>
        <message>
            <source>Choose a first and a last day, the last not before the first.</source>
            <comment>stWEBBADPERIOD</comment>
            <translation>Elija un primer y un último día; el último no puede ser anterior al primero.</translation>
        </message>
        <message>
            <source>Show</source>
            <comment>stWEBSHOW</comment>
            <translation>Mostrar</translation>
        </message>
        <message>
            <source>The name, bar code or password is not right. Please try again.</source>
            <comment>stWEBWRONGLOGIN</comment>
            <translation>El nombre, el código de barras o la contraseña no son correctos. Inténtelo de nuevo.</translation>
        </message>
        <message>
            <source>Something went wrong</source>
            <comment>stWEBFAILED</comment>
            <translation>Algo salió mal</translation>
        </message>
        <message>
            <source>The page could not be shown; nothing was changed.</source>
            <comment>stWEBNOTHINGCHANGED</comment>
            <translation>No se pudo mostrar la página; no se cambió nada.</translation>
        </message>
        <message>
            <source>The form is too large.</source>
            <comment>stWEBFORMTOOLARGE</comment>
            <translation>El formulario es demasiado grande.</translation>
        </message>
        <message>
            <source>The form has expired. Please open the page again and repeat.</source>
            <comment>stWEBFORMEXPIRED</comment>
            <translation>El formulario ha caducado. Abra la página de nuevo y repita.</translation>
        </message>
        <message>
            <source>Only administrators and supervisors may see this page.</source>
            <comment>stWEBNOTALLOWED</comment>
            <translation>Solo los administradores y supervisores pueden ver esta página.</translation>
        </message>
        <message>
            <source>There is no such page.</source>
            <comment>stWEBNOPAGE</comment>
            <translation>Esa página no existe.</translation>
        </message>
        <message>
            <source>Not possible</source>
            <comment>stWEBREFUSED</comment>
            <translation>No es posible</translation>
        </message>
        <message>
            <source>Your session has ended. Please sign in again.</source>
            <comment>stWEBSESSIONENDED</comment>
            <translation>Su sesión ha terminado. Vuelva a iniciar sesión.</translation>
        </message>
        <message>
            <source>Name or bar code</source>
            <comment>stWEBWHO</comment>
            <translation>Nombre o código de barras</translation>
        </message>
        <message>
            <source>Sign in</source>
            <comment>stWEBSIGNIN</comment>
            <translation>Iniciar sesión</translation>
        </message>
        <message>
            <source>Updated at %1</source>
            <comment>stWEBUPDATED</comment>
            <translation>Actualizado a las %1</translation>
        </message>
        <message>
            <source>Reports</source>
            <comment>stWEBREPORTS</comment>
            <translation>Informes</translation>
        </message>
        <message>
            <source>The report could not be made.</source>
            <comment>stWEBNOREPORT</comment>
            <translation>No se pudo crear el informe.</translation>
        </message>
        <message>
            <source>This tablet's key is no longer registered. Enter a registered key.</source>
            <comment>stTABLETKEYREVOKED</comment>
            <translation>La clave de esta tableta ya no está registrada. Escriba una clave registrada.</translation>
        </message>
        <message>
            <source>Enter the key given when this tablet was registered. The tablet keeps it from then on.</source>
            <comment>stTABLETPAIRINTRO</comment>
            <translation>Escriba la clave que se dio al registrar esta tableta. A partir de entonces la tableta la conserva.</translation>
        </message>
        <message>
            <source>Device key</source>
            <comment>stTABLETKEY</comment>
            <translation>Clave del dispositivo</translation>
        </message>
        <message>
            <source>Pair</source>
            <comment>stTABLETPAIRBUTTON</comment>
            <translation>Vincular</translation>
        </message>
        <message>
            <source>Pair this tablet</source>
            <comment>stTABLETPAIR</comment>
            <translation>Vincular esta tableta</translation>
        </message>
        <message>
            <source>This key is not registered. Check it, or ask the administrator for a new one.</source>
            <comment>stTABLETWRONGKEY</comment>
            <translation>Esta clave no está registrada. Revísela o pida una nueva al administrador.</translation>
        </message>
        <message>
            <source>This browser is not a registered tablet (any more); nothing was recorded.</source>
            <comment>stTABLETNOTREGISTERED</comment>
            <translation>Este navegador no es (o ya no es) una tableta registrada; no se registró nada.</translation>
        </message>
    </context>
    <context>
        <name>TTabletCommand</name>
        <message>
            <source>never</source>
            <comment>stTABLETNEVER</comment>
            <translation>nunca</translation>
        </message>
        <message>
            <source>No tablet is registered.</source>
            <comment>stTABLETNONE</comment>
            <translation>No hay ninguna tableta registrada.</translation>
        </message>
        <message>
            <source>%1 (station %2): registered %3, last used %4</source>
            <comment>stTABLETLISTLINE</comment>
            <translation>%1 (estación %2): registrada el %3, último uso: %4</translation>
        </message>
        <message>
            <source>The tablet "%1" is registered. Its key, shown only this once:</source>
            <comment>stTABLETREGISTERED</comment>
            <translation>La tableta "%1" está registrada. Su clave, que se muestra solo esta vez:</translation>
        </message>
        <message>
            <source>On the tablet, open %1/pair and enter the key, or open once: %1/pair#%2</source>
            <comment>stTABLETHOWTOPAIR</comment>
            <translation>En la tableta, abra %1/pair y escriba la clave, o abra una sola vez: %1/pair#%2</translation>
        </message>
        <message>
            <source>registers, lists or revokes the tablets that punch in the web pages</source>
            <comment>stCMDTABLET</comment>
            <translation>registra, lista o revoca las tabletas que marcan en las páginas web</translation>
        </message>
        <message>
            <source>The database could not be opened; nothing was changed.</source>
            <comment>stTABLETNODATABASE</comment>
            <translation>No se pudo abrir la base de datos; no se cambió nada.</translation>
        </message>
        <message>
            <source>The tablet "%1" is revoked: its key no longer works.</source>
            <comment>stTABLETREVOKED</comment>
            <translation>La tableta "%1" está revocada: su clave ya no funciona.</translation>
        </message>
        <message>
            <source>No tablet called "%1" is registered.</source>
            <comment>stTABLETUNKNOWN</comment>
            <translation>No hay ninguna tableta registrada con el nombre "%1".</translation>
        </message>
    </context>
    <context>
        <name>TWebDevices</name>
        <message>
            <source>The list of registered devices (%1) cannot be read.</source>
            <comment>stWEBDEVICESUNREADABLE</comment>
            <translation>No se puede leer la lista de dispositivos registrados (%1).</translation>
        </message>
        <message>
            <source>The list of registered devices (%1) cannot be written; it was NOT changed.</source>
            <comment>stWEBDEVICESUNWRITABLE</comment>
            <translation>No se puede escribir la lista de dispositivos registrados (%1); NO se cambió.</translation>
        </message>
        <message>
            <source>The list of registered devices is being changed elsewhere; nothing was changed. Please try again.</source>
            <comment>stWEBDEVICESBUSY</comment>
            <translation>La lista de dispositivos registrados se está cambiando en otro lugar; no se cambió nada. Inténtelo de nuevo.</translation>
        </message>
        <message>
            <source>Give the device a name.</source>
            <comment>stWEBDEVICENONAME</comment>
            <translation>Dé un nombre al dispositivo.</translation>
        </message>
        <message>
            <source>A device's name has at most %1 characters.</source>
            <comment>stWEBDEVICENAMELONG</comment>
            <translation>El nombre de un dispositivo tiene como máximo %1 caracteres.</translation>
        </message>
        <message>
            <source>A device called "%1" is already registered. Revoke it first or choose another name.</source>
            <comment>stWEBDEVICEEXISTS</comment>
            <translation>Ya hay un dispositivo registrado con el nombre "%1". Revóquelo primero o elija otro nombre.</translation>
        </message>
    </context>
    <context>
        <name>TWebTablet</name>
        <message>
            <source>You identify by fingerprint, which this tablet cannot read. Please use a station with a fingerprint reader.</source>
            <comment>stTABLETNOFINGERPRINT</comment>
            <translation>Usted se identifica con su huella digital, que esta tableta no puede leer. Use una estación con lector de huellas.</translation>
        </message>
    </context>
</TS>
