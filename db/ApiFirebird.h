#pragma once
// The part of the Firebird client's C API (ibase.h) that this program uses, declared here because
// the Windows build has no ibase.h and the library is loaded at run time anyway. Layouts and
// constants follow the public API, which is the same for 32- and 64-bit clients once the two
// handle and status types below are taken from the platform's own pointer size.
#include <cstdint>

namespace db::api {

// A status vector element is pointer-sized (intptr_t in the 64-bit clients, long in the 32-bit
// ones, which is the same size there).
using ISC_STATUS = std::intptr_t;
constexpr int ISC_STATUS_LENGTH = 20;

// Attachment, transaction and statement handles: a 32-bit number in 64-bit clients and a
// pointer in 32-bit ones, so always 4 bytes on our targets. The client only ever sees their
// addresses.
using FB_API_HANDLE = std::uint32_t;
using isc_db_handle = FB_API_HANDLE;
using isc_tr_handle = FB_API_HANDLE;
using isc_stmt_handle = FB_API_HANDLE;

using ISC_SHORT = std::int16_t;
using ISC_LONG = std::int32_t;
using ISC_SCHAR = char;

struct XSQLVAR {
    ISC_SHORT sqltype;
    ISC_SHORT sqlscale;
    ISC_SHORT sqlsubtype;
    ISC_SHORT sqllen;
    ISC_SCHAR* sqldata;
    ISC_SHORT* sqlind;
    ISC_SHORT sqlname_length;
    ISC_SCHAR sqlname[32];
    ISC_SHORT relname_length;
    ISC_SCHAR relname[32];
    ISC_SHORT ownname_length;
    ISC_SCHAR ownname[32];
    ISC_SHORT aliasname_length;
    ISC_SCHAR aliasname[32];
};

// Followed in memory by sqln - 1 further XSQLVAR entries.
struct XSQLDA {
    ISC_SHORT version;
    ISC_SCHAR sqldaid[8];
    ISC_LONG sqldabc;
    ISC_SHORT sqln;
    ISC_SHORT sqld;
    XSQLVAR sqlvar[1];
};

constexpr unsigned short SQLDA_VERSION1 = 1;
constexpr unsigned short SQL_DIALECT_V5 = 1;  // dialect 1
constexpr unsigned short DSQL_drop = 2;
constexpr ISC_STATUS FIM_DOS_REGISTROS = 100;  // isc_dsql_fetch: no more rows

// Column types; the lowest bit of sqltype marks a nullable column.
constexpr int SQL_VARYING = 448;
constexpr int SQL_TEXT = 452;
constexpr int SQL_LONG = 496;
constexpr int SQL_SHORT = 500;
constexpr int SQL_INT64 = 580;

// Database parameter block.
constexpr char isc_dpb_version1 = 1;
constexpr char isc_dpb_user_name = 28;
constexpr char isc_dpb_password = 29;
constexpr char isc_dpb_lc_ctype = 48;
constexpr char isc_dpb_sql_dialect = 63;

// Transaction parameter block.
constexpr char isc_tpb_version3 = 3;
constexpr char isc_tpb_nowait = 7;
constexpr char isc_tpb_read_committed = 15;
constexpr char isc_tpb_rec_version = 17;

// The 32-bit Windows client exports its functions as __stdcall, except the variadic one.
#if defined(_WIN32) && !defined(_WIN64)
#define ORVANA_ISC_EXPORT __stdcall
#else
#define ORVANA_ISC_EXPORT
#endif

using isc_attach_database_t = ISC_STATUS ORVANA_ISC_EXPORT (*)(ISC_STATUS*, short, const ISC_SCHAR*, isc_db_handle*,
                                                               short, const ISC_SCHAR*);
using isc_detach_database_t = ISC_STATUS ORVANA_ISC_EXPORT (*)(ISC_STATUS*, isc_db_handle*);
using isc_start_transaction_t = ISC_STATUS (*)(ISC_STATUS*, isc_tr_handle*, short, ...);
using isc_rollback_transaction_t = ISC_STATUS ORVANA_ISC_EXPORT (*)(ISC_STATUS*, isc_tr_handle*);
using isc_dsql_allocate_statement_t = ISC_STATUS ORVANA_ISC_EXPORT (*)(ISC_STATUS*, isc_db_handle*, isc_stmt_handle*);
using isc_dsql_prepare_t = ISC_STATUS ORVANA_ISC_EXPORT (*)(ISC_STATUS*, isc_tr_handle*, isc_stmt_handle*,
                                                            unsigned short, const ISC_SCHAR*, unsigned short, XSQLDA*);
using isc_dsql_describe_t = ISC_STATUS ORVANA_ISC_EXPORT (*)(ISC_STATUS*, isc_stmt_handle*, unsigned short, XSQLDA*);
using isc_dsql_execute_t = ISC_STATUS ORVANA_ISC_EXPORT (*)(ISC_STATUS*, isc_tr_handle*, isc_stmt_handle*,
                                                            unsigned short, const XSQLDA*);
using isc_dsql_fetch_t = ISC_STATUS ORVANA_ISC_EXPORT (*)(ISC_STATUS*, isc_stmt_handle*, unsigned short, const XSQLDA*);
using isc_dsql_free_statement_t = ISC_STATUS ORVANA_ISC_EXPORT (*)(ISC_STATUS*, isc_stmt_handle*, unsigned short);
using fb_interpret_t = ISC_LONG ORVANA_ISC_EXPORT (*)(ISC_SCHAR*, unsigned int, const ISC_STATUS**);

}  // namespace db::api

#undef ORVANA_ISC_EXPORT
