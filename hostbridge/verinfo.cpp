// The bridge's own version records, read back through the toolkit's version queries.
__attribute__((section(".verinfo"), used)) static const char kVersionRecords[] =
    "Translation=040904B0\n"
    "CompanyName=Kestrix\n"
    "FileDescription=HostBridge\n"
    "FileVersion=2, 2, 0, 0\n"
    "ProductName=HostBridge\n"
    "ProductVersion=2, 2, 0, 0\n";
