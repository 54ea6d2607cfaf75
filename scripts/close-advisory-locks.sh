#!/usr/bin/env bash
# Closes the server's advisory-lock functions in one database to every login but the set's owner
# login, so that no other login of the database can hold a table of the set against the programs.
# Run it on the server as root (it then connects as the server's "postgres" user) or as any
# superuser login that psql reaches by its usual settings (PGHOST, PGPORT, PGUSER...).
# The names go to the server as psql variables, never inside the SQL text.
set -euo pipefail

if [ $# -ne 2 ] || [ -z "$1" ] || [ -z "$2" ]; then
  echo "usage: $0 <database> <owner login>" >&2
  echo "  e.g. $0 qel_church secretary" >&2
  exit 2
fi
database=$1
owner=$2

as_postgres=()
if [ "$(id -u)" -eq 0 ] && [ -z "${PGUSER:-}" ]; then
  as_postgres=(runuser -u postgres --)
fi

# The database as a connection setting of its own: a name holding "=" or "://" stays a name.
quoted_database=${database//\\/\\\\}
quoted_database=${quoted_database//\'/\\\'}

"${as_postgres[@]}" psql -X -q -v ON_ERROR_STOP=1 -d "dbname='$quoted_database'" -v owner="$owner" <<'EOF'
SELECT pg_catalog.set_config('qel.advisory_lock_owner', :'owner', false) \gset
DO $close$
DECLARE
    owner_login text := pg_catalog.current_setting('qel.advisory_lock_owner');
    f regprocedure;
BEGIN
    IF NOT EXISTS (SELECT FROM pg_catalog.pg_roles r WHERE r.rolname OPERATOR(pg_catalog.=) owner_login) THEN
        RAISE EXCEPTION 'The server has no login "%". Make the owner login first.', owner_login;
    END IF;
    FOR f IN SELECT p.oid FROM pg_catalog.pg_proc p
              WHERE p.pronamespace OPERATOR(pg_catalog.=) 'pg_catalog'::regnamespace
                AND p.proname LIKE 'pg%advisory%' LOOP
        EXECUTE pg_catalog.format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', f);
        EXECUTE pg_catalog.format('GRANT EXECUTE ON FUNCTION %s TO %I', f, owner_login);
    END LOOP;
END
$close$;
SELECT pg_catalog.format('The server''s advisory locks are closed in the database "%s" to every login but "%s".',
                         pg_catalog.current_database(), :'owner') AS said \gset
\echo :said
EOF
